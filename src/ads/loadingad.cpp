/*
 * Registers loadingad with the engine; it has no behaviour itself.
 */
#include "ads/loadingad.h"

ENGINE_REGISTER(loadingad);
