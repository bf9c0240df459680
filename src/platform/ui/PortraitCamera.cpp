/*
 * Switches a still camera between two framings as the screen turns tall or wide. `Awake` keeps the
 * object's own pose and field of view, which `frame` puts back when the screen is no longer tall.
 */
#include "platform/ui/PortraitCamera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(PortraitCamera);

void PortraitCamera::Awake() {
  const Transform& t = transform();
  wide_position_ = t.local_position();
  wide_rotation_ = t.local_euler_angles();
  if (const auto* camera = game_object().get_component<Camera>()) {
    wide_field_of_view_ = camera->fieldOfView;
  }
}

// Checked every frame, the first included, as a window can be turned or resized at any moment.
void PortraitCamera::Update() {
  const bool tall = RectTransform::screen_is_portrait();
  // `tall_` starts false, so a screen that is wide from the start leaves the pose untouched.
  if (tall != tall_) frame(tall);
}

void PortraitCamera::frame(bool tall) {
  tall_ = tall;
  Transform& t = transform();
  t.set_local_position(tall ? position : wide_position_);
  t.set_local_euler_angles(tall ? rotation : wide_rotation_);
  if (auto* camera = game_object().get_component<Camera>()) {
    camera->fieldOfView = tall ? fieldOfView : wide_field_of_view_;
  }
}

}  // namespace engine
