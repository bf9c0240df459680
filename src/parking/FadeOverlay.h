#pragma once

#include "platform/core/Registry.h"

/// A full-screen overlay that fades out from opaque each time it is shown, then hides itself. It
/// runs on real time, so the fade also clears while the game is paused.
class FadeOverlay : public engine::Behaviour {
 public:
  float duration = 0.6f;

  static void describe(engine::Schema<FadeOverlay>& s);

  void OnEnable() override;
  void Update() override;

 private:
  void set_alpha(float alpha);

  float elapsed_ = 0.0f;
};
