#pragma once

/// A mode that counts the car's knocks into obstacles (the parking level, against its chances).
/// The car reports each knock here, so the car needs to know no mode.
class ObstacleHits {
 public:
  /// The car knocked into an obstacle.
  virtual void OnVehicleCollision() = 0;
  /// Tells the first counter on an active object of the loaded scene, if the scene has one.
  static void report();

 protected:
  ~ObstacleHits() = default;
};
