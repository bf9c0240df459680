/*
 * Lists the markers due on the minimap by taking every MinimapMarker the scene finds and erasing
 * those whose shows() is false, which keeps the others in order.
 */
#include "platform/extras/MinimapMarker.h"

#include <algorithm>

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace engine {

ENGINE_REGISTER(MinimapMarker);

std::vector<MinimapMarker*> MinimapMarker::shown(const Scene& scene) {
  std::vector<MinimapMarker*> markers = scene.find_objects_of_type<MinimapMarker>();
  std::erase_if(markers, [](const MinimapMarker* m) { return !m->shows(); });
  return markers;
}

}  // namespace engine
