/*
 * Fades the image in a straight line: OnEnable resets elapsed_, and Update adds the frame time
 * until duration is reached.
 */
#include "parking/FadeOverlay.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

ENGINE_REGISTER(FadeOverlay);

void FadeOverlay::describe(engine::Schema<FadeOverlay>& s) {
  s.field("duration", &FadeOverlay::duration);
}

void FadeOverlay::OnEnable() {
  elapsed_ = 0.0f;
  set_alpha(1.0f);
}

void FadeOverlay::Update() {
  elapsed_ += engine::Time::unscaled_delta_time();
  // This return also keeps a duration of 0 from reaching the division below. With 0.6, an elapsed
  // 0.15 gives alpha 0.75.
  if (elapsed_ >= duration) {
    game_object().set_active(false);
    return;
  }
  set_alpha(1.0f - elapsed_ / duration);
}

void FadeOverlay::set_alpha(float alpha) {
  if (auto* image = get_component<engine::Image>()) image->color.a = std::clamp(alpha, 0.0f, 1.0f);
}
