/*
 * Registers levelcompletead with the engine; it has no behaviour itself.
 */
#include "ads/levelcompletead.h"

ENGINE_REGISTER(levelcompletead);
