#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiAnimated.h"

namespace engine {

/// A number on screen (a coin balance, a reward) that counts to each new value and pulses instead
/// of jumping. Its Text keeps the true value all along, for the game and its scripts; only the
/// drawing rolls, and it always ends on the text as written. A change also shows its difference
/// ("+50000", "-600000") on `delta`, which comes and goes as a notice.
class RollingNumber : public Behaviour, public UiAnimated {
 public:
  float duration = 0.6f;       ///< real seconds to count to a new value
  float pulse = 1.2f;          ///< the size it swells to as it counts
  bool countUpOnShow = false;  ///< counts up from 0 when first shown (a reward)
  Ref<GameObject> delta;       ///< shows the difference: an object with a Text
  float deltaShown = 1.0f;     ///< real seconds the difference stays up
  Color gainColor{0.45f, 1.0f, 0.5f, 1.0f};
  Color lossColor{1.0f, 0.45f, 0.4f, 1.0f};

  template <typename S>
  static void describe(S& s) {
    s.field("duration", &RollingNumber::duration)
        .field("pulse", &RollingNumber::pulse)
        .field("countUpOnShow", &RollingNumber::countUpOnShow)
        .field("delta", &RollingNumber::delta)
        .field("deltaShown", &RollingNumber::deltaShown)
        .field("gainColor", &RollingNumber::gainColor)
        .field("lossColor", &RollingNumber::lossColor);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// True while counting towards the value its text holds.
  bool rolling() const;
  /// The value drawn now.
  std::int64_t shown() const;

  float drawn_scale() const override;

 private:
  void roll_to(std::int64_t value);
  void show_delta(std::int64_t change);

  std::optional<std::int64_t> target_;
  std::int64_t from_ = 0;
  double started_ = -1e9;
  double delta_until_ = 0;
  bool count_up_ = false;
};

}  // namespace engine
