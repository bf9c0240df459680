/*
 * Registers levelfailad with the engine; it has no behaviour itself.
 */
#include "ads/levelfailad.h"

ENGINE_REGISTER(levelfailad);
