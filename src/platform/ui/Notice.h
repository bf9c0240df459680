#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/UiAnimated.h"

namespace engine {

/// A message shown for a moment ("+ Coins!", "Well done!"). Whoever shows and hides its object
/// decides when; the notice only makes it come and go: it fades in growing to its size, and once
/// hidden it stays drawn while it fades out, reading as hidden to the game and catching no
/// pointer. A message line that stays up and only gets new words can arrive again with each.
class Notice : public Behaviour, public UiAnimated {
 public:
  float fadeIn = 0.2f;          ///< real seconds to appear
  float fadeOut = 0.3f;         ///< real seconds to fade once hidden
  float popFrom = 0.8f;         ///< the size it grows from, as a share of its own
  float rise = 0.0f;            ///< canvas pixels it drifts up while it comes and goes
  bool replayOnChange = false;  ///< arrives again whenever its Text gets new, non-empty words

  template <typename S>
  static void describe(S& s) {
    s.field("fadeIn", &Notice::fadeIn)
        .field("fadeOut", &Notice::fadeOut)
        .field("popFrom", &Notice::popFrom)
        .field("rise", &Notice::rise)
        .field("replayOnChange", &Notice::replayOnChange);
  }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// True while hidden but still fading out.
  bool fading_out() const;

  float drawn_alpha() const override;
  float drawn_scale() const override;
  glm::vec2 drawn_offset() const override;

 private:
  float appeared() const;  // 0 to 1, eased, while shown
  float faded() const;     // 0 to 1 since hidden

  bool showing_ = false;
  double shown_at_ = 0;
  double hidden_at_ = 0;
  float alpha_at_hide_ = 0;
  std::string words_;
};

}  // namespace engine
