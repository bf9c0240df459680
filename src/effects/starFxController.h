#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// Reveals the stars of a complete panel one after another, `delay` seconds apart.
class starFxController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> starFX;
  int ea = 0;
  int currentEa = 0;
  float delay = 0.0f;
  float currentDelay = 0.0f;
  bool isEnd = false;

  static void describe(engine::Schema<starFxController>& s);

  void Awake() override;
  void Update() override;

  /// Hides the first three stars and starts the reveal over.
  void Reset();

 private:
  void reveal_step();
};
