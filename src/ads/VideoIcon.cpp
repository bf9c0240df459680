/*
 * Registers VideoIcon with the engine; the component adds no behaviour.
 */
#include "ads/VideoIcon.h"

ENGINE_REGISTER(VideoIcon);
