#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/media/Material.h"
#include "platform/physics/Collider.h"

/// The bay: once the car has entered its trigger volume, tests every frame whether the car's box
/// lies wholly inside the bay's box, and on success parks the car and completes the level. Its
/// marking shows the state: white, red once the car has entered, green when parked.
class EndTrigger : public engine::Behaviour {
 public:
  engine::SequenceHandle boundsRoutine;
  engine::Ref<engine::Material> ParkingMat;

 private:
  engine::Ref<engine::Collider> spotPosition;

 public:
  static void describe(engine::Schema<EndTrigger>& s);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Sequence CheckForBounds(engine::Ref<engine::Collider> playerCollider);
  void DisableParkingSymbol();

 private:
  bool car_inside(const engine::Ref<engine::Collider>& playerCollider) const;
  void paint(const engine::Color& color);
  void park_car();
  void raise_unlock_record();
  void pay();
  void show_complete_panel();
};
