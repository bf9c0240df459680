#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/media/AudioClip.h"

namespace engine {

/// The sound the UI itself makes: the click every button gives when pressed. It belongs to no
/// scene, so a button that loads the next scene still clicks to the end, and it runs in real time,
/// so a paused game clicks as a running one does. The master volume applies as to any sound.
class UiSound : public FrameHooks {
 public:
  /// The clip of a button press.
  static constexpr const char* kClickClip = "audio/click";

  /// The UI sound of `engine`.
  static UiSound& of(Engine& engine);

  /// Plays the click from its start (a press during a click restarts it).
  void play_click();
  /// The clip sounding now, or null when silent.
  std::shared_ptr<const AudioClip> sounding() const;
  /// Counts every click played, so that a mixer can tell a new click from the one it plays.
  std::uint32_t clicks() const { return clicks_; }
  /// Seconds into the sounding clip.
  float position() const { return position_; }

  void end_frame(float unscaled_dt) override;

 private:
  std::shared_ptr<AudioClip> click_;
  bool looked_for_click_ = false;
  bool playing_ = false;
  float position_ = 0;
  std::uint32_t clicks_ = 0;
};

/// Marks a component that sounds its button's press itself (a horn, a scene's own click sound),
/// so that the button's own click keeps quiet and a press never sounds twice.
class SoundsOwnPress {
 public:
  virtual ~SoundsOwnPress() = default;
};

}  // namespace engine
