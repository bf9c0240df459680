#pragma once

namespace engine {

/// Called after every committed write of the store. On the desktop the file is durable once
/// SQLite commits; the web build writes the store's folder back to the browser's storage here,
/// so that a tab closed right after a reward keeps it. Each platform has its own implementation.
void store_committed();

}  // namespace engine
