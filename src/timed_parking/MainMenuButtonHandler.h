#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

/// The timed parking menu's camera: glides to the spot of the last pressed menu button, and takes
/// the lock images off the levels already open.
class MainMenuButtonHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> currentPos;
  engine::Ref<engine::Transform> LevelPostion;
  /// Share of the remaining way covered each frame.
  float cameraSpeed = 0.1f;
  /// Lock images in level order; the first n go once "levelUnlocked" is n.
  std::vector<engine::Ref<engine::GameObject>> images;

  /// True when the menu should open on the level selection (after "next level").
  static bool LevelSelectionPanel;

  static void describe(engine::Schema<MainMenuButtonHandler>& s);

  void Start() override;
  void Update() override;

  void MenuButtonHandler(engine::GameObject* pos);
  void QuitBtn();

 private:
  void remove_unlocked_locks();
};
