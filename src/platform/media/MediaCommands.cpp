// The runner's commands for cameras, the master volume and shared materials.
#include "platform/media/MediaCommands.h"

#include <fmt/format.h>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/media/Camera.h"
#include "platform/media/Material.h"

namespace engine {
namespace {

using R = CommandContext;

void expect_camera(R& r, const Command& c) {
  GameObject& o = r.resolve(c.arg(0));
  Camera& cam = component_on<Camera>(o, "Camera");
  // An enabled camera under an inactive parent counts as off. Whether it is the one that renders
  // is not asked.
  const bool on = cam.enabled() && o.active_in_hierarchy();
  r.expect(c, on == c.boolean(1), c.arg(1).text, on ? "on" : "off");
}

void expect_volume(R& r, const Command& c) {
  const float v = r.engine().master_volume;
  // The volume is a float, so a script's 0.3 need not match it exactly; the default tolerance of
  // 1e-6 absorbs that.
  r.expect(c, near(v, c.number(0), c.tolerance(1, 1e-6)), c.arg(0).text, fmt::format("{}", v));
}

// A material by asset path, or the one a component's field holds (@Type.field).
Material& material_at(R& r, const Token& where) {
  Material* m = nullptr;
  // A quoted token is taken as an asset path even when it starts with @.
  if (!where.quoted && where.text.starts_with("@")) {
    // An object of another type gives null here and ends in the "is not a material" error below.
    m = dynamic_cast<Material*>(&r.resolve_any(where));
  } else {
    try {
      m = Assets::get<Material>(where.text).get();
    } catch (const std::exception& e) {
      // Rethrown as ScriptError, so that a failed load reaches the caller as the same type as the
      // other errors here.
      throw ScriptError(e.what());
    }
  }
  if (m == nullptr) throw ScriptError("'" + where.text + "' is not a material");
  return *m;
}

void expect_material(R& r, const Command& c) {
  const Material& m = material_at(r, c.arg(0));
  if (c.arg(1).text != "color") throw ScriptError("expect material PATH color R G B A");
  const Color wanted = c.color(2);
  // Arguments 2 to 5 are the colour, which puts the optional tolerance at 6.
  r.expect(c, colors_near(m.color(), wanted, c.tolerance(6, 1e-4)), color_text(wanted),
           color_text(m.color()));
}

}  // namespace

void register_media_commands(CommandTable& table) {
  // Handlers count arguments after the command's name, so REF is argument 0 and on|off is argument
  // 1.
  table.add("expect camera", "expect camera REF on|off", expect_camera);
  table.add("expect volume", "expect volume X [~TOL]", expect_volume);
  table.add("expect material", "expect material PATH color R G B A [~TOL]", expect_material);
}

}  // namespace engine
