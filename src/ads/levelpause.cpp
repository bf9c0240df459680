/*
 * Registers levelpause with the engine; it has no behaviour itself.
 */
#include "ads/levelpause.h"

ENGINE_REGISTER(levelpause);
