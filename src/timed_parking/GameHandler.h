#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

/// The buttons of a timed parking level: the opening instruction, pause, retry, home, next level,
/// quit and the three steering modes.
class GameHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> PauseMenuPanel;
  engine::Ref<engine::GameObject> LoadingPenel;
  /// Mode buttons, each shown while its mode is in use.
  engine::Ref<engine::GameObject> steering;
  engine::Ref<engine::GameObject> tlte;
  engine::Ref<engine::GameObject> acceration;

 private:
  engine::Ref<engine::Transform> SportsCars;

 public:
  /// Carries the instruction's audio source; its clip's length times the opening.
  engine::Ref<engine::GameObject> instruction;

  static void describe(engine::Schema<GameHandler>& s);

  void Start() override;

  void PauseBtn();
  void OnResumeBtn();
  void OnRetry();
  void OnHome();
  void NextLevel();
  void OnQuit();
  void Onsteeting();
  void Ontlte();
  void Onacceration();

  engine::Sequence startFirstText();
  engine::Sequence Home();
  engine::Sequence Loading(std::string text);

 private:
  void set_mode(bool tilt, bool wheel);
  float instruction_length() const;
  static bool level_over();
};
