#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Ref.h"

namespace engine {

/// The looks an `Effect` can give its object.
enum class EffectKind {
  Confetti,  ///< a burst of paper flakes each time the object is shown (a level won)
  Glow,      ///< a soft light breathing about the object (a target reached)
  Pulse,     ///< a ring on the ground swelling and fading (the target to drive to)
};

/// Name of a kind as written in scene files ("confetti", "glow", "pulse").
std::string_view name(EffectKind kind);
/// The kind with this name; empty for an unknown name.
std::optional<EffectKind> effect_kind_from_name(std::string_view text);

/// Reads a kind by name so that a misspelt effect stops the scene load with its position.
template <>
struct FieldCodec<EffectKind> {
  static constexpr const char* kind = "effect";
  static void load(EffectKind& f, const nlohmann::json& j, const LoadContext& ctx);
  static Value get(const EffectKind& f) { return std::string(name(f)); }
  static void set(EffectKind& f, const Value& v);
};

/// A drawn effect at the object while it is active and, when `watch` names an object, while that
/// is active too (a win message, say: confetti bursts as it shows). Only renderers read it, so the
/// game plays the same without one.
class Effect : public Behaviour {
 public:
  EffectKind kind = EffectKind::Pulse;
  Ref<GameObject> watch;
  Color color{1.0f, 0.85f, 0.2f, 1.0f};  ///< of the glow and the ring; confetti is many-coloured
  float size = 2.0f;       ///< metres: the ring's or glow's radius, the burst's spread
  glm::vec3 offset{0.0f};  ///< from the object's origin, in its local units

  template <typename S>
  static void describe(S& s) {
    s.field("kind", &Effect::kind)
        .field("watch", &Effect::watch)
        .field("color", &Effect::color)
        .field("size", &Effect::size)
        .field("offset", &Effect::offset);
  }

  /// True while the effect should show: its object active and the watched one, if any, too.
  bool showing() const;
};

}  // namespace engine
