// The scenario runner's commands for scenes, prefs, time, input, fields and the UI.
#include <cmath>
#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "platform/app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/log/Log.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Material.h"
#include "platform/prefs/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

using R = ScenarioRunner;

std::string color_text(const Color& c) {
  return fmt::format("{} {} {} {}", c.r, c.g, c.b, c.a);
}

// The bound is inclusive, so a tolerance of 0 still accepts equal values, while a NaN on either
// side never matches.
bool near(double a, double b, double tol) {
  return std::abs(a - b) <= tol;
}

// Compares a field's value with the script's: numbers within tolerance, others exactly.
bool values_match(const Value& actual, const Value& wanted, double tol) {
  // Widens an int or a float to double and reports whether it was either, so an int field holding
  // 3 matches a script's 3.0. Values of other kinds are left to the exact comparison below.
  auto as_number = [](const Value& v, double& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    return false;
  };
  double a = 0, w = 0;
  if (as_number(actual, a) && as_number(wanted, w)) return near(a, w, tol);
  return actual == wanted;
}

// Quoting decides the meaning: load "2" looks for a scene named 2, while load 2 takes the scene
// with build index 2. Both are looked up in the build list before anything is requested, so a
// wrong name or index fails with the script's own wording.
void load(R& r, const Command& c) {
  const Token& which = c.arg(0);
  Engine& e = r.engine();
  if (which.quoted) {
    if (!e.build_list().by_name(which.text))
      throw ScriptError("no scene named '" + which.text + "'");
    e.request_load(which.text);
  } else {
    const int index = static_cast<int>(c.number(0));
    if (!e.build_list().by_index(index))
      throw ScriptError("no scene with build index " + which.text);
    e.request_load(index);
  }
  // Applies the request at once instead of leaving it pending, so the next command in the script
  // already works on the new scene. A load that fails stops the command with the engine's reason.
  if (!e.apply_pending_load()) throw ScriptError("scene not loaded: " + e.last_load_error());
}

void prefs_write(R& r, const Command& c) {
  const std::string& kind = c.arg(0).text;
  const std::string& key = c.arg(1).text;
  if (kind == "int") {
    const double v = c.number(2);
    // The script's number is a double, so it must be whole and in range before the cast, because
    // converting an out-of-range double to int is undefined. Thus 2.5 and 2147483648 are refused,
    // and so is NaN, which never equals its own floor.
    if (std::floor(v) != v || v < INT32_MIN || v > INT32_MAX)
      throw ScriptError("not a 32-bit integer");
    r.engine().prefs().set_int(key, static_cast<int>(v));
  } else if (kind == "string") {
    // Insisting on quotes keeps the two kinds apart: prefs string KEY 5 is an error, not a quiet
    // way of storing the text "5".
    if (!c.arg(2).quoted) throw ScriptError("a string value is written in quotes");
    r.engine().prefs().set_string(key, c.arg(2).text);
  } else {
    throw ScriptError("prefs int KEY N or prefs string KEY \"TEXT\"");
  }
}

// Each pointer event is followed by one frame, so a press and its release never share a frame and
// a single tap takes two.
void pointer(R& r, GameObject& target, bool down) {
  if (down) {
    r.engine().pointer_down(&target);
  } else {
    r.engine().pointer_up(&target);
  }
  r.run_frames(1);
}

// A tap: the press may load a scene, so the release only reaches the object if it still exists.
void tap(R& r, GameObject& target) {
  // Held weakly because the frame run after the press may destroy the object. A strong pointer
  // would keep it in existence, and using the plain reference afterwards could touch freed memory.
  const std::weak_ptr<Object> held = target.shared_from_this();
  pointer(r, target, true);
  auto still = std::dynamic_pointer_cast<GameObject>(held.lock());
  // The lock alone is not enough: something else may still own an object that the engine no longer
  // counts as alive.
  if (still && still->alive()) {
    pointer(r, *still, false);
  } else {
    // The release is still sent, with no object to receive it, and its frame still runs, so a tap
    // costs two frames whether or not its target survives.
    r.engine().pointer_up(nullptr);
    r.run_frames(1);
  }
}

void call(R& r, const Command& c) {
  const std::string& what = c.arg(0).text;
  // Splits at the first dot, so Menu.Open gives the type Menu and the method Open. Without a dot
  // the command is rejected before any component is looked up.
  const auto dot = what.find('.');
  if (dot == std::string::npos) throw ScriptError("call Type.Method [ARG]");
  Component& target = r.component_of_type(what.substr(0, dot));
  const std::string method = what.substr(dot + 1);
  if (!target.type_info()->method(method)) throw ScriptError(what + ": no such method");
  // A call without an argument passes a default-constructed Value, and words after the first
  // argument are ignored.
  const Value arg = c.args.size() > 1 ? r.value(c.args[1]) : Value{};
  r.engine().guard(target, "call", [&] { Registry::call(target, method, arg); });
}

// A field of the first active component of the type, or a static field of it.
struct FieldAccess {
  std::function<Value()> get;
  std::function<void(const Value&)> set;
};

// Resolves Type.field once into a getter and a setter, so reading and writing share the same
// lookup and the same errors. An instance field is tried first and hides a static of the same
// name.
FieldAccess field_access(R& r, const std::string& what) {
  const auto dot = what.find('.');
  if (dot == std::string::npos) throw ScriptError("expected Type.field, got '" + what + "'");
  const TypeInfo& type = R::type_named(what.substr(0, dot));
  const std::string name = what.substr(dot + 1);
  if (const FieldInfo* f = type.field(name)) {
    Component& c = r.component_of_type(type.name);
    // Both closures keep a reference to the component found now, so use them before running frames
    // that could destroy it. A static field needs no component at all, which lets scripts reach it
    // when none is active.
    return {[f, &c] { return f->get(c); }, [f, &c](const Value& v) { f->set(c, v); }};
  }
  if (const StaticInfo* s = type.static_field(name)) return {s->get, s->set};
  throw ScriptError(type.name + " has no field or static '" + name + "'");
}

void set_field(R& r, const Command& c) {
  FieldAccess access = field_access(r, c.arg(0).text);
  try {
    access.set(r.value(c.arg(1)));
  } catch (const ValueError& e) {
    throw ScriptError(e.what());
  }
}

// Fetches a component the command cannot do without; `what` only words the error, which is why
// callers accepting two types can pass "Image or Slider".
template <typename T>
T& component_on(GameObject& o, const char* what) {
  if (T* t = o.get_component<T>()) return *t;
  throw ScriptError("'" + o.name() + "' has no " + what);
}

// Takes four arguments in a row starting at `from`, so an optional tolerance sits at from + 4:
// index 5 when the colour starts at 1, index 6 when it starts at 2.
Color read_color(const Command& c, std::size_t from) {
  return {static_cast<float>(c.number(from)), static_cast<float>(c.number(from + 1)),
          static_cast<float>(c.number(from + 2)), static_cast<float>(c.number(from + 3))};
}

// Each channel is judged by itself, alpha included, so one channel that is off by more than the
// tolerance fails the whole colour.
bool colors_near(const Color& a, const Color& b, double tol) {
  return near(a.r, b.r, tol) && near(a.g, b.g, tol) && near(a.b, b.b, tol) && near(a.a, b.a, tol);
}

// Returns a copy of the entry, or nothing when the key was never stored. Searching the entries
// keeps an absent key distinct from a stored 0, which `expect prefs KEY absent` depends on.
std::optional<PrefEntry> stored(Prefs& prefs, const std::string& key) {
  for (PrefEntry& e : prefs.entries()) {
    if (e.key == key) return e;
  }
  return std::nullopt;
}

// Strings are shown in quotes, so a failed expectation tells a stored "5" from the number 5.
std::string entry_text(const std::optional<PrefEntry>& e) {
  if (!e) return "absent";
  if (auto* i = std::get_if<int>(&e->value)) return std::to_string(*i);
  return "\"" + std::get<std::string>(e->value) + "\"";
}

// An absent key reads as 0, so `expect prefs KEY 0` holds for it too.
void expect_prefs(R& r, const Command& c) {
  const std::string& key = c.arg(0).text;
  const Token& want = c.arg(1);
  const std::optional<PrefEntry> e = stored(r.engine().prefs(), key);
  bool held = false;
  if (want.quoted) {
    // A quoted expectation holds only for a stored string; an int 5 does not satisfy "5", and an
    // absent key does not satisfy "".
    const auto* s = e ? std::get_if<std::string>(&e->value) : nullptr;
    held = s != nullptr && *s == want.text;
  } else if (want.text == "absent") {
    held = !e;
  } else {
    const double n = c.number(1);
    const auto* i = e ? std::get_if<int>(&e->value) : nullptr;
    // A stored int is compared exactly, and an absent key passes only for 0. A stored string
    // leaves `i` null while the entry exists, so it fails even against 0.
    held = i ? *i == n : (!e && n == 0);
  }
  r.expect(c, held, key + " = " + (want.quoted ? "\"" + want.text + "\"" : want.text),
           entry_text(e));
}

// Searches from the mark, the point just after the line that the last successful `expect log`
// matched. Successive expectations therefore check that lines appear in order, and one line cannot
// satisfy two of them.
void expect_log(R& r, const Command& c, bool wanted) {
  const std::string& text = c.arg(0).text;
  const auto& lines = Log::lines();
  std::size_t& mark = r.log_mark();
  const std::size_t dropped = Log::dropped();
  // The mark counts lines from the start of the log, including dropped ones, while `lines` holds
  // only those kept. With 100 dropped and the mark at 130 the search starts at index 30; with the
  // mark at 80 those lines are gone and it starts at 0. The clamp keeps the start within the kept
  // lines.
  const std::size_t first = mark > dropped ? std::min(mark - dropped, lines.size()) : 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (lines[i].text.find(text) == std::string::npos) continue;
    // Turns the index back into a count over the whole log: a match at index 35 with 100 dropped
    // sets the mark to 136. A `nolog` check leaves the mark alone, so a later `expect log` still
    // covers the same lines.
    if (wanted) mark = dropped + i + 1;
    r.expect(c, wanted,
             wanted ? "a log line with \"" + text + "\"" : "no log line with \"" + text + "\"",
             wanted ? "it" : "\"" + lines[i].text + "\"");
    return;
  }
  // Reaching the end means no match, which is success for `nolog` and failure for `log`; the
  // wording given here only suits the latter.
  r.expect(c, !wanted, "a log line with \"" + text + "\"", "none since the last expect log");
}

void dump_scene(R& r) {
  std::ostream& out = r.out();
  // A std::function held by name lets the lambda call itself for the children, which a plain auto
  // lambda could not do by capturing itself.
  std::function<void(const GameObject&, int)> print = [&](const GameObject& o, int depth) {
    // The sign shows the object's own active flag, not its state in the hierarchy, so a child
    // under an inactive parent can still be printed with a plus.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (o.active_self() ? "+ " : "- ")
        << o.name();
    if (!o.tag().empty()) out << " #" << o.tag();
    for (const auto& comp : o.components()) {
      if (comp->type_info() && comp->type_name() != "Transform")
        out << " [" << comp->type_name() << "]";
    }
    out << "\n";
    for (const auto& child : o.children()) print(*child, depth + 1);
  };
  out << "scene " << r.engine().active_scene().build_index() << " \""
      << r.engine().active_scene().name() << "\"\n";
  for (const auto& root : r.engine().active_scene().roots()) print(*root, 0);
}

// Each expectation hands the runner the command, whether it held, and the wanted and actual values
// as text. The word "expect" and the one after it form the command's name, so argument 0 is the
// first word after both.
void register_expects() {
  R::add_command("expect active", "expect active REF", [](R& r, const Command& c) {
    GameObject& o = r.resolve(c.arg(0));
    r.expect(c, o.active_in_hierarchy(), c.arg(0).text + " active", "inactive");
  });
  R::add_command("expect inactive", "expect inactive REF", [](R& r, const Command& c) {
    GameObject& o = r.resolve(c.arg(0));
    r.expect(c, !o.active_in_hierarchy(), c.arg(0).text + " inactive", "active");
  });
  R::add_command("expect text", "expect text REF \"TEXT\"", [](R& r, const Command& c) {
    Text& t = component_on<Text>(r.resolve(c.arg(0)), "Text");
    r.expect(c, t.text == c.arg(1).text, "\"" + c.arg(1).text + "\"", "\"" + t.text + "\"");
  });
  R::add_command("expect prefs", "expect prefs KEY N|\"TEXT\"|absent", expect_prefs);
  R::add_command("expect value", "expect value Type.field VALUE [~TOL]",
                 [](R& r, const Command& c) {
                   FieldAccess access = field_access(r, c.arg(0).text);
                   const Value actual = access.get();
                   const Value wanted = r.value(c.arg(1));
                   // The tolerance is optional and follows the value, here at index 2. The default
                   // of 1e-6 absorbs the rounding of a float field: 0.1 stored as a float differs
                   // from the double 0.1 by about 1.5e-9.
                   r.expect(c, values_match(actual, wanted, c.tolerance(2, 1e-6)),
                            value_to_string(wanted), value_to_string(actual));
                 });
  R::add_command("expect fill", "expect fill REF X [~TOL]", [](R& r, const Command& c) {
    GameObject& o = r.resolve(c.arg(0));
    double fill = 0;
    // An Image takes precedence when the object has both; the Slider is asked only when there is
    // no Image, and the error for having neither names both.
    if (auto* image = o.get_component<Image>()) {
      fill = image->fill_amount();
    } else {
      fill = component_on<Slider>(o, "Image or Slider").value();
    }
    r.expect(c, near(fill, c.number(1), c.tolerance(2, 1e-6)), c.arg(1).text,
             fmt::format("{}", fill));
  });
  R::add_command("expect timescale", "expect timescale X [~TOL]", [](R& r, const Command& c) {
    const float ts = r.engine().time_scale;
    // This default is far tighter than the others. Values a float holds exactly, such as 0, 0.5
    // and 1, pass, but 0.1 is about 1.5e-9 away as a float and needs an explicit tolerance.
    r.expect(c, near(ts, c.number(0), c.tolerance(1, 1e-12)), c.arg(0).text, fmt::format("{}", ts));
  });
  R::add_command("expect volume", "expect volume X [~TOL]", [](R& r, const Command& c) {
    const float v = r.engine().master_volume;
    r.expect(c, near(v, c.number(0), c.tolerance(1, 1e-6)), c.arg(0).text, fmt::format("{}", v));
  });
  R::add_command("expect scene", "expect scene INDEX|\"NAME\"", [](R& r, const Command& c) {
    const Scene& s = r.engine().active_scene();
    const bool held = c.arg(0).quoted ? s.name() == c.arg(0).text : s.build_index() == c.number(0);
    r.expect(c, held, "scene " + c.arg(0).text,
             fmt::format("{} \"{}\"", s.build_index(), s.name()));
  });
  R::add_command("expect log", "expect log \"TEXT\"",
                 [](R& r, const Command& c) { expect_log(r, c, true); });
  R::add_command("expect nolog", "expect nolog \"TEXT\"",
                 [](R& r, const Command& c) { expect_log(r, c, false); });
  R::add_command("expect camera", "expect camera REF on|off", [](R& r, const Command& c) {
    GameObject& o = r.resolve(c.arg(0));
    Camera& cam = component_on<Camera>(o, "Camera");
    // An enabled camera on an object that is inactive, or below an inactive parent, counts as off.
    const bool on = cam.enabled() && o.active_in_hierarchy();
    r.expect(c, on == c.boolean(1), c.arg(1).text, on ? "on" : "off");
  });
  R::add_command("expect enabled", "expect enabled REF Type true|false",
                 [](R& r, const Command& c) {
                   GameObject& o = r.resolve(c.arg(0));
                   Component* comp = o.get_component(c.arg(1).text);
                   if (comp == nullptr)
                     throw ScriptError("'" + o.name() + "' has no " + c.arg(1).text);
                   // Compares what the component itself reports; unlike the camera check, this
                   // does not also ask whether its object is active.
                   r.expect(c, comp->enabled() == c.boolean(2), c.arg(2).text,
                            comp->enabled() ? "true" : "false");
                 });
  R::add_command("expect interactable", "expect interactable REF true|false",
                 [](R& r, const Command& c) {
                   Button& b = component_on<Button>(r.resolve(c.arg(0)), "Button");
                   r.expect(c, b.interactable() == c.boolean(1), c.arg(1).text,
                            b.interactable() ? "true" : "false");
                 });
  R::add_command("expect color", "expect color REF R G B A [~TOL]", [](R& r, const Command& c) {
    GameObject& o = r.resolve(c.arg(0));
    Color actual;
    // A Text's colour wins when the object also has an Image.
    if (auto* t = o.get_component<Text>()) {
      actual = t->color;
    } else {
      actual = component_on<Image>(o, "Text or Image").color;
    }
    const Color wanted = read_color(c, 1);
    r.expect(c, colors_near(actual, wanted, c.tolerance(5, 1e-4)), color_text(wanted),
             color_text(actual));
  });
  R::add_command("expect material", "expect material PATH color R G B A [~TOL]",
                 [](R& r, const Command& c) {
                   const Token& where = c.arg(0);
                   Material* m = nullptr;
                   // Only an unquoted @ marks a reference for the runner to resolve; in quotes,
                   // the same text is taken as an asset path. A reference to some other kind of
                   // object casts to null and is reported below.
                   if (!where.quoted && where.text.starts_with("@")) {
                     m = dynamic_cast<Material*>(&r.resolve_any(where));
                   } else {
                     try {
                       m = Assets::get<Material>(where.text).get();
                     } catch (const std::exception& e) {
                       throw ScriptError(e.what());
                     }
                   }
                   if (m == nullptr) throw ScriptError("'" + where.text + "' is not a material");
                   // The literal word color occupies argument 1, which moves the channels to 2
                   // through 5 and the tolerance to 6.
                   if (c.arg(1).text != "color")
                     throw ScriptError("expect material PATH color R G B A");
                   const Color wanted = read_color(c, 2);
                   r.expect(c, colors_near(m->color(), wanted, c.tolerance(6, 1e-4)),
                            color_text(wanted), color_text(m->color()));
                 });
}

void register_commands() {
  R::add_command("load", "load INDEX|\"NAME\"", load);
  R::add_command("prefs", "prefs int KEY N | prefs string KEY \"TEXT\"", prefs_write);
  R::add_command("advance", "advance SECONDS",
                 [](R& r, const Command& c) { r.advance(c.number(0)); });
  R::add_command("frames", "frames N", [](R& r, const Command& c) {
    const double n = c.number(0);
    // The upper limit also keeps the cast to int in range. Zero is accepted and asks for no
    // frames.
    if (n < 0 || std::floor(n) != n || n > 10'000'000) throw ScriptError("frames takes a count");
    r.run_frames(static_cast<int>(n));
  });
  R::add_command("fps", "fps N",
                 [](R& r, const Command& c) { r.set_fps(static_cast<float>(c.number(0))); });
  // Sends both halves of a tap, whereas `down` and `up` send one each, so a script can run frames
  // between them to hold the pointer.
  R::add_command("press", "press REF", [](R& r, const Command& c) {
    tap(r, r.resolve(c.arg(0)));
  });
  R::add_command("down", "down REF",
                 [](R& r, const Command& c) { pointer(r, r.resolve(c.arg(0)), true); });
  R::add_command("up", "up REF",
                 [](R& r, const Command& c) { pointer(r, r.resolve(c.arg(0)), false); });
  R::add_command("call", "call Type.Method [ARG]", call);
  R::add_command("set", "set Type.field VALUE", set_field);
  R::add_command("dump prefs", "dump prefs", [](R& r, const Command&) {
    for (const PrefEntry& e : r.engine().prefs().entries()) {
      r.out() << e.key << " = ";
      if (auto* i = std::get_if<int>(&e.value)) {
        r.out() << *i << "\n";
      } else {
        r.out() << "\"" << std::get<std::string>(e.value) << "\"\n";
      }
    }
  });
  R::add_command("dump scene", "dump scene", [](R& r, const Command&) { dump_scene(r); });
  R::add_command("dump log", "dump log", [](R& r, const Command&) {
    for (const LogLine& l : Log::lines())
      r.out() << "[" << Log::level_name(l.level) << "] " << l.text << "\n";
  });
  register_expects();
}

// Initialising this constant registers the commands during static initialisation, with the comma
// expression supplying its value. The runner's command table must therefore be usable that early,
// whatever order the source files are initialised in.
const bool registered = (register_commands(), true);

}  // namespace
}  // namespace engine
