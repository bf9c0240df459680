#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

/// A horizontal slider with a value between its minimum and maximum.
class Slider : public Behaviour {
 public:
  float minValue = 0;
  float maxValue = 1;

  template <typename S>
  static void describe(S& s) {
    s.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_);
  }

  void Awake() override { set_value(value_); }

  /// The current value.
  float value() const { return value_; }
  /// Sets the value, kept between minimum and maximum.
  void set_value(float value);
  /// The value as a share of the range, 0 to 1.
  float normalized() const;

 private:
  float value_ = 0;
};

}  // namespace engine
