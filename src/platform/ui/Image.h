#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/media/Texture.h"

namespace engine {

/// How an image is cut by its fill amount.
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

/// A UI picture: a sprite (or flat colour), a tint and a fill amount within 0..1.
class Image : public Behaviour {
 public:
  Ref<Sprite> sprite;
  Color color;
  FillMethod fillMethod = FillMethod::None;
  bool raycastTarget = true;

  template <typename S>
  static void describe(S& s) {
    s.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fill_amount_)
        .field("fillMethod", &Image::fillMethod)
        .field("raycastTarget", &Image::raycastTarget);
  }

  void Awake() override { set_fill_amount(fill_amount_); }

  /// The shown part, 0 to 1.
  float fill_amount() const { return fill_amount_; }
  /// Sets the shown part, kept within 0..1 (non-numbers give 0).
  void set_fill_amount(float amount);

 private:
  float fill_amount_ = 1.0f;
};

}  // namespace engine
