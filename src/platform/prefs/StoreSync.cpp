#include "platform/prefs/StoreSync.h"

namespace engine {

// SQLite's commit with synchronous=FULL has already made the write durable on disk.
void store_committed() {}

}  // namespace engine
