/*
 * Registers the Text component with the engine; no logic lives here.
 */
#include "platform/ui/Text.h"

#include "platform/core/Registry.h"

namespace engine {

ENGINE_REGISTER(Text);

}  // namespace engine
