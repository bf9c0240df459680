#include "platform/ui/Notice.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_REGISTER(Notice);

void Notice::OnEnable() {
  // Shown again while still fading out, it carries on from how far it had faded; hidden and
  // shown at once, it arrives afresh (the way a notice is replayed).
  const bool replayed = !showing_ && hidden_at_ == Time::unscaled_time();
  const float already = showing_ || replayed ? 0.0f : drawn_alpha();
  showing_ = true;
  // The words it arrives with are not news a frame later.
  if (const auto* line = get_component<Text>()) words_ = line->text;
  shown_at_ = Time::unscaled_time() - static_cast<double>(already * std::max(fadeIn, 0.0f));
}

void Notice::OnDisable() {
  alpha_at_hide_ = drawn_alpha();
  showing_ = false;
  hidden_at_ = Time::unscaled_time();
}

void Notice::Update() {
  const auto* line = replayOnChange ? get_component<Text>() : nullptr;
  if (line == nullptr || line->text == words_) return;
  words_ = line->text;
  if (!words_.empty()) shown_at_ = Time::unscaled_time();
}

bool Notice::fading_out() const {
  return !showing_ && drawn_alpha() > 0.0f;
}

float Notice::appeared() const {
  return ease_out(share_since(shown_at_, fadeIn));
}

float Notice::faded() const {
  return share_since(hidden_at_, fadeOut);
}

float Notice::drawn_alpha() const {
  return showing_ ? appeared() : alpha_at_hide_ * (1.0f - faded());
}

float Notice::drawn_scale() const {
  const float from = std::isfinite(popFrom) ? std::clamp(popFrom, 0.0f, 4.0f) : 1.0f;
  return showing_ ? from + (1.0f - from) * appeared() : 1.0f;
}

glm::vec2 Notice::drawn_offset() const {
  const float r = std::isfinite(rise) ? rise : 0.0f;
  return {0.0f, showing_ ? -r * (1.0f - appeared()) : r * faded()};
}

}  // namespace engine
