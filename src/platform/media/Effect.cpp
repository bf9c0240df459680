/*
 * Translates effect kinds to and from their names through one table, for scene files and for
 * values set by name, and decides when an effect shows.
 */
#include "platform/media/Effect.h"

#include <array>
#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(Effect);

namespace {

constexpr std::array<std::pair<EffectKind, std::string_view>, 3> kKindNames{{
    {EffectKind::Confetti, "confetti"},
    {EffectKind::Glow, "glow"},
    {EffectKind::Pulse, "pulse"},
}};

// Quoted in the error messages; keep it in step with kKindNames.
constexpr const char* kKnownKinds = "confetti, glow, pulse";

}  // namespace

std::string_view name(EffectKind kind) {
  for (const auto& [k, text] : kKindNames) {
    if (k == kind) return text;
  }
  return "pulse";
}

std::optional<EffectKind> effect_kind_from_name(std::string_view text) {
  for (const auto& [kind, n] : kKindNames) {
    if (n == text) return kind;
  }
  return std::nullopt;
}

void FieldCodec<EffectKind>::load(EffectKind& f, const nlohmann::json& j, const LoadContext& ctx) {
  // Checked first because get<std::string>() on another JSON type would throw the library's own
  // error. Both checks rely on ctx.fail() not returning, since *kind needs a value.
  if (!j.is_string()) ctx.fail(std::string("expected an effect name (") + kKnownKinds + ")");
  const auto kind = effect_kind_from_name(j.get<std::string>());
  if (!kind) {
    ctx.fail("unknown effect '" + j.get<std::string>() + "' (" + kKnownKinds + ")");
  }
  f = *kind;
}

void FieldCodec<EffectKind>::set(EffectKind& f, const Value& v) {
  const auto kind = effect_kind_from_name(codec_detail::to_text(v));
  // Thrown before the assignment, so an unknown name leaves the field unchanged.
  if (!kind) throw ValueError(std::string("unknown effect (") + kKnownKinds + ")");
  f = *kind;
}

bool Effect::showing() const {
  if (!enabled() || !game_object().active_in_hierarchy()) return false;
  const GameObject* watched = watch.get();
  // With no watched object, only the effect's own state counts.
  return watched == nullptr || watched->active_in_hierarchy();
}

}  // namespace engine
