#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

/// The consent panel of the start-up scene. The loading screen, which carries the ad manager and
/// the loading controller, stays hidden until consent is stored, so nothing moves on before the
/// player accepts.
class policypannel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> PolicyPannel;
  engine::Ref<engine::GameObject> Loading;

  static void describe(engine::Schema<policypannel>& s);

  void Start() override;

  void openlink(std::string url);
  void AcceptPolicy();
};
