/*
 * Both accessors go through the current engine on every call and cache nothing, so the result
 * follows whichever engine is current.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/SimulatedAds.h"
#include "platform/core/Engine.h"

namespace engine::ads {

DisplayNetwork& display_network() {
  return Engine::current().ads().display();
}

VideoNetwork& video_network() {
  return Engine::current().ads().video();
}

}  // namespace engine::ads
