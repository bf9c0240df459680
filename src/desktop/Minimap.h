#pragma once

#include <optional>

#include "platform/ui/CanvasViewport.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Scene;
}

namespace engine::desktop {

class UiBatch;
class WorldRenderer;

/// A map of the town seen from straight above, centred on the player's car and turned with it
/// (its heading up), with the scene's markers that show and an arrow for the car; a marker beyond
/// the map's range is an arrow on the map's edge pointing its way. It sits in the rectangle of the
/// active UI object named "Minimap" when the scene has one, else in the top-right corner when any
/// marker shows; otherwise there is no map.
class Minimap {
 public:
  /// Metres from the map's centre to its edge.
  static constexpr float kRange = 90.0f;
  /// The default place, in canvas pixels, below the corner where pause buttons sit.
  static constexpr Rect kDefaultRect{1280 - 250, 720 - 360, 230, 230};

  /// A map drawn with the world's meshes and the 2D layer's batch.
  Minimap(WorldRenderer& world, UiBatch& batch) : world_(world), batch_(batch) {}

  /// Draws the map for a framebuffer of `framebuffer` canvas placement.
  void draw(const Scene& scene, const CanvasViewport& framebuffer);
  /// Where the map goes in the canvas, or nothing when the scene has no map.
  static std::optional<Rect> placement(const Scene& scene);

 private:
  WorldRenderer& world_;
  UiBatch& batch_;
};

}  // namespace engine::desktop
