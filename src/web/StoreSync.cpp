#include "platform/prefs/StoreSync.h"

#include <emscripten.h>

namespace engine {

// The store's folder lives in memory, mirrored to IndexedDB by the page (web/static/store.js),
// which loaded it before the game started; without a page (the runner under node) there is
// nothing to write back to.
EM_JS(void, write_store_back, (), {
  if (Module.storeSync) Module.storeSync();
});

void store_committed() {
  write_store_back();
}

}  // namespace engine
