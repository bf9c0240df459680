#include "platform/ui/RollingNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <system_error>

#include "platform/core/Registry.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_REGISTER(RollingNumber);

namespace {

constexpr float kPulseSeconds = 0.35f;

// The whole text as a whole number ("0000" is 0); anything else does not roll.
std::optional<std::int64_t> number_in(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

float finite_or(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

}  // namespace

// Shown again (a panel back after a video), it rolls on from what it last showed; only the first
// showing counts a reward up from nothing.
void RollingNumber::OnEnable() {
  count_up_ = countUpOnShow && !target_;
}

void RollingNumber::OnDisable() {
  if (auto* text = get_component<Text>()) text->set_stand_in(std::nullopt);
  if (delta) delta->set_active(false);
}

bool RollingNumber::rolling() const {
  return target_ && share_since(started_, duration) < 1.0f;
}

std::int64_t RollingNumber::shown() const {
  if (!target_) return 0;
  const double eased = ease_out(share_since(started_, duration));
  return from_ + std::llround(static_cast<double>(*target_ - from_) * eased);
}

void RollingNumber::Update() {
  auto* text = get_component<Text>();
  if (text == nullptr) return;
  const std::optional<std::int64_t> value = number_in(text->text);
  if (!value) {
    target_.reset();
    text->set_stand_in(std::nullopt);
  } else if (!target_) {
    // The value it is first shown with is where it stands, unless it is a reward to count up.
    target_ = count_up_ ? 0 : *value;
    from_ = *target_;
    if (*value != *target_) roll_to(*value);
  } else if (*value != *target_) {
    roll_to(*value);
  }
  count_up_ = false;
  if (target_) {
    text->set_stand_in(rolling() ? std::optional(std::to_string(shown())) : std::nullopt);
  }
  if (delta && delta->active_self() && Time::unscaled_time() >= delta_until_) {
    delta->set_active(false);
  }
}

// A change arriving mid-count carries on from the number drawn, so the count never jumps back.
void RollingNumber::roll_to(std::int64_t value) {
  const std::int64_t change = value - *target_;
  from_ = shown();
  target_ = value;
  started_ = Time::unscaled_time();
  show_delta(change);
}

void RollingNumber::show_delta(std::int64_t change) {
  if (!delta) return;
  auto* line = delta->get_component<Text>();
  if (line == nullptr) return;
  line->text = (change > 0 ? "+" : "") + std::to_string(change);
  line->color = change > 0 ? gainColor : lossColor;
  // Hidden and shown again, so a second change replays its arrival.
  delta->set_active(false);
  delta->set_active(true);
  delta_until_ = Time::unscaled_time() + static_cast<double>(finite_or(deltaShown, 0.0f));
}

float RollingNumber::drawn_scale() const {
  if (!target_) return 1.0f;
  const float since = static_cast<float>(Time::unscaled_time() - started_);
  if (!(since < kPulseSeconds)) return 1.0f;
  const float swell = std::clamp(finite_or(pulse, 1.0f), 0.5f, 2.0f) - 1.0f;
  return 1.0f + swell * std::sin(std::numbers::pi_v<float> * since / kPulseSeconds);
}

}  // namespace engine
