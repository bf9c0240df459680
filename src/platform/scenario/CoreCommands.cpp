// The runner's commands for scenes, time, objects and the fields and methods of components.
#include "platform/scenario/CoreCommands.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace engine {
namespace {

using R = CommandContext;

// Compares a field's value with the script's: numbers within tolerance, others exactly.
bool values_match(const Value& actual, const Value& wanted, double tol) {
  // Ints and floats are both widened to double, so a field holding int 3 matches a script's 3.0.
  // The comma operator assigns `out` first and then returns true.
  auto as_number = [](const Value& v, double& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    return false;
  };
  double a = 0, w = 0;
  if (as_number(actual, a) && as_number(wanted, w)) return near(a, w, tol);
  // Reached when either side is not a number. Variant equality also needs the same alternative on
  // both sides, so a number never equals a string.
  return actual == wanted;
}

// Quoting decides the lookup: "2" in quotes is a scene's name, a bare 2 is a build index.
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
  // The request is applied here rather than left pending, so the commands that follow already see
  // the new scene.
  if (!e.apply_pending_load()) throw ScriptError("scene not loaded: " + e.last_load_error());
}

void frames(R& r, const Command& c) {
  const double n = c.number(0);
  // All checks come before the cast, so it cannot overflow an int. 2.5 fails because its floor is
  // 2, and NaN fails because it never equals itself.
  if (n < 0 || std::floor(n) != n || n > 10'000'000) throw ScriptError("frames takes a count");
  r.run_frames(static_cast<int>(n));
}

void dump_scene(R& r) {
  std::ostream& out = r.out();
  // A named std::function, because the lambda has to call itself for the children.
  std::function<void(const GameObject&, int)> print = [&](const GameObject& o, int depth) {
    // Depth 2 gives four spaces. The sign shows the object's own flag, so a "+" child can stand
    // below a "-" parent.
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (o.active_self() ? "+ " : "- ")
        << o.name();
    if (!o.tag().empty()) out << " #" << o.tag();
    for (const auto& comp : o.components()) {
      // The null check must come first: components without type info are left out, as is
      // Transform.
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

void expect_scene(R& r, const Command& c) {
  const Scene& s = r.engine().active_scene();
  // The index is compared as a double, so 1.5 matches no scene instead of being cut to 1.
  const bool held = c.arg(0).quoted ? s.name() == c.arg(0).text : s.build_index() == c.number(0);
  r.expect(c, held, "scene " + c.arg(0).text, fmt::format("{} \"{}\"", s.build_index(), s.name()));
}

void expect_timescale(R& r, const Command& c) {
  const float ts = r.engine().time_scale;
  r.expect(c, near(ts, c.number(0), c.tolerance(1, 1e-12)), c.arg(0).text, fmt::format("{}", ts));
}

void expect_active(R& r, const Command& c, bool wanted) {
  // Takes the parents into account, unlike the sign printed by `dump_scene`.
  const bool active = r.resolve(c.arg(0)).active_in_hierarchy();
  r.expect(c, active == wanted, c.arg(0).text + (wanted ? " active" : " inactive"),
           active ? "active" : "inactive");
}

void expect_enabled(R& r, const Command& c) {
  GameObject& o = r.resolve(c.arg(0));
  Component* comp = o.get_component(c.arg(1).text);
  // A missing component stops with an error, so a mistyped name cannot pass for a disabled
  // component.
  if (comp == nullptr) throw ScriptError("'" + o.name() + "' has no " + c.arg(1).text);
  r.expect(c, comp->enabled() == c.boolean(2), c.arg(2).text, comp->enabled() ? "true" : "false");
}

void call(R& r, const Command& c) {
  const std::string& what = c.arg(0).text;
  // Splits at the first dot: "Door.Open" gives type "Door" and method "Open".
  const auto dot = what.find('.');
  if (dot == std::string::npos) throw ScriptError("call Type.Method [ARG]");
  Component& target = r.component_of_type(what.substr(0, dot));
  const std::string method = what.substr(dot + 1);
  if (!target.type_info()->method(method)) throw ScriptError(what + ": no such method");
  // Without an argument the method receives a default-constructed Value.
  const Value arg = c.args.size() > 1 ? r.value(c.args[1]) : Value{};
  r.engine().guard(target, "call", [&] { Registry::call(target, method, arg); });
}

// A field of the first active component of the type, or a static field of it.
struct FieldAccess {
  // For an instance field both functions refer to a live component without owning it, so use them
  // at once and don't keep them across a scene load.
  std::function<Value()> get;
  std::function<void(const Value&)> set;
};

FieldAccess field_access(R& r, const std::string& what) {
  const auto dot = what.find('.');
  if (dot == std::string::npos) throw ScriptError("expected Type.field, got '" + what + "'");
  const TypeInfo& type = type_named(what.substr(0, dot));
  const std::string name = what.substr(dot + 1);
  // An instance field wins over a static of the same name. Only this branch looks for a component,
  // so statics work with none in the scene.
  if (const FieldInfo* f = type.field(name)) {
    Component& c = r.component_of_type(type.name);
    return {[f, &c] { return f->get(c); }, [f, &c](const Value& v) { f->set(c, v); }};
  }
  if (const StaticInfo* s = type.static_field(name)) return {s->get, s->set};
  throw ScriptError(type.name + " has no field or static '" + name + "'");
}

void set_field(R& r, const Command& c) {
  FieldAccess access = field_access(r, c.arg(0).text);
  try {
    // Evaluating the argument is inside the try too, so a ValueError from either step is reported
    // as a script error.
    access.set(r.value(c.arg(1)));
  } catch (const ValueError& e) {
    throw ScriptError(e.what());
  }
}

void expect_value(R& r, const Command& c) {
  const Value actual = field_access(r, c.arg(0).text).get();
  const Value wanted = r.value(c.arg(1));
  // The tolerance is optional argument 2 and falls back to 1e-6; it matters only when both values
  // are numbers.
  r.expect(c, values_match(actual, wanted, c.tolerance(2, 1e-6)), value_to_string(wanted),
           value_to_string(actual));
}

}  // namespace

void register_scene_commands(CommandTable& table) {
  table.add("load", "load INDEX|\"NAME\"", load);
  table.add("frames", "frames N", frames);
  table.add("advance", "advance SECONDS", [](R& r, const Command& c) { r.advance(c.number(0)); });
  table.add("fps", "fps N",
            [](R& r, const Command& c) { r.set_fps(static_cast<float>(c.number(0))); });
  table.add("dump scene", "dump scene", [](R& r, const Command&) { dump_scene(r); });
  table.add("expect scene", "expect scene INDEX|\"NAME\"", expect_scene);
  table.add("expect timescale", "expect timescale X [~TOL]", expect_timescale);
}

void register_object_commands(CommandTable& table) {
  // The lambda supplies the wanted state, letting both commands share one function.
  table.add("expect active", "expect active REF",
            [](R& r, const Command& c) { expect_active(r, c, true); });
  table.add("expect inactive", "expect inactive REF",
            [](R& r, const Command& c) { expect_active(r, c, false); });
  table.add("expect enabled", "expect enabled REF Type true|false", expect_enabled);
}

// `set` and `expect value` resolve names through `field_access`, so both accept statics; `call`
// always needs a component.
void register_field_commands(CommandTable& table) {
  table.add("call", "call Type.Method [ARG]", call);
  table.add("set", "set Type.field VALUE", set_field);
  table.add("expect value", "expect value Type.field VALUE [~TOL]", expect_value);
}

}  // namespace engine
