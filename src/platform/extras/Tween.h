#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace engine {

/// Plays a prepared move and turn of its object over a duration (a door swinging open): from the
/// pose the object has when the component wakes, by `moveBy` (parent space) and `turnBy` (Euler
/// degrees about its own axes). Playing again at the end does nothing; backwards returns it.
class Tween : public Behaviour {
 public:
  glm::vec3 moveBy{0.0f};  ///< metres, in the parent's space
  glm::vec3 turnBy{0.0f};  ///< Euler degrees about the object's own axes
  float duration = 1.0f;   ///< seconds (scaled); 0 or less jumps straight to the end
  bool easeInOut = true;   ///< starts and ends gently; linear otherwise
  bool playOnEnable = false;

  template <typename S>
  static void describe(S& s) {
    s.field("moveBy", &Tween::moveBy)
        .field("turnBy", &Tween::turnBy)
        .field("duration", &Tween::duration)
        .field("easeInOut", &Tween::easeInOut)
        .field("playOnEnable", &Tween::playOnEnable)
        .method("Play", &Tween::play)
        .method("PlayBackwards", &Tween::play_backwards)
        .method("Rewind", &Tween::rewind);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  /// Plays from where it is towards the end.
  void play();
  /// Plays from where it is back towards the start.
  void play_backwards();
  /// Stops and puts the object back at the start pose.
  void rewind();
  /// True while moving.
  bool is_playing() const { return direction_ != 0; }
  /// How far along it is, 0 (start) to 1 (end).
  float progress() const { return progress_; }

 private:
  void apply();

  glm::vec3 start_position_{0.0f};
  glm::quat start_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float progress_ = 0.0f;
  int direction_ = 0;
};

}  // namespace engine
