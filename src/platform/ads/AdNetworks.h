#pragma once

#include "platform/ads/DisplayNetwork.h"
#include "platform/ads/VideoNetwork.h"

namespace engine::ads {

/// The display network of the running engine, as the game talks to it.
DisplayNetwork& display_network();

/// The video network of the running engine, as the game talks to it.
VideoNetwork& video_network();

}  // namespace engine::ads
