/*
 * Finds both ad networks through the current engine's simulation on every call, keeping no
 * reference between calls.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/core/Engine.h"

namespace engine::ads {

DisplayNetwork& display_network() {
  return SimulatedAds::of(Engine::current()).display();
}

VideoNetwork& video_network() {
  return SimulatedAds::of(Engine::current()).video();
}

}  // namespace engine::ads
