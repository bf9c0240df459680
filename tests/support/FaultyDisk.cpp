/*
 * Wraps SQLite's default file layer so that a test can make reads and writes fail. The constructor
 * copies the system's VFS, replaces its open function and registers the copy as the default. Files
 * opened through it get `methods_`, which forwards to the system's handle, with reads and writes
 * checking the fault settings first. Those settings live in the object, which the static callbacks
 * reach through `active_`. Connections opened meanwhile must close before the object dies, because
 * they point into it.
 */
#include "support/FaultyDisk.h"

#include <gtest/gtest.h>

namespace engine::test {

namespace {

// Our handle, followed in the same allocation by the system layer's handle it forwards to.
struct File {
  // Must stay the first member: SQLite hands back a plain `sqlite3_file*`, and casting it to
  // `File*` relies on both having the same address.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file) {
  return reinterpret_cast<File*>(file)->real;
}

}  // namespace

FaultyDisk* FaultyDisk::active_ = nullptr;

FaultyDisk::FaultyDisk() : system_(sqlite3_vfs_find(nullptr)) {
  EXPECT_EQ(active_, nullptr) << "one faulty disk at a time";
  active_ = this;
  // Entries not replaced below, such as file deletion, keep the system's functions.
  vfs_ = *system_;
  vfs_.zName = "faulty-disk";
  // SQLite allocates `szOsFile` bytes per handle, so the size has to cover our part and the
  // system's handle behind it.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + system_->szOsFile;
  vfs_.pAppData = this;
  vfs_.xOpen = &FaultyDisk::open;

  methods_.iVersion = 3;
  methods_.xClose = [](sqlite3_file* f) {
    const int rc = real(f)->pMethods->xClose(real(f));
    f->pMethods = nullptr;
    return rc;
  };
  methods_.xRead = &FaultyDisk::read;
  methods_.xWrite = &FaultyDisk::write;
  methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
  };
  methods_.xSync = [](sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
  };
  methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
  };
  methods_.xLock = [](sqlite3_file* f, int lock) {
    return real(f)->pMethods->xLock(real(f), lock);
  };
  methods_.xUnlock = [](sqlite3_file* f, int lock) {
    return real(f)->pMethods->xUnlock(real(f), lock);
  };
  methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
  };
  methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
  };
  methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
  methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
  };
  methods_.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
  };
  methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
  };
  methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
  methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
    return real(f)->pMethods->xShmUnmap(real(f), remove);
  };
  methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
  };
  methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
  };
  EXPECT_EQ(sqlite3_vfs_register(&vfs_, 1), SQLITE_OK);
}

FaultyDisk::~FaultyDisk() {
  sqlite3_vfs_unregister(&vfs_);
  // Puts the system's layer back as the default for whatever opens a database next.
  sqlite3_vfs_register(system_, 1);
  active_ = nullptr;
}

// Replaces any earlier setting. With `count` 2 and `skip` 1, the first read passes, the next two
// fail and the fourth passes, counted across all open files together.
void FaultyDisk::fail_reads(int count, int skip) {
  reads_to_fail_ = count;
  reads_to_skip_ = skip;
}

void FaultyDisk::set_full(bool full) {
  full_ = full;
}

int FaultyDisk::open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                     int* out_flags) {
  auto* self = static_cast<FaultyDisk*>(vfs->pAppData);
  auto* ours = reinterpret_cast<File*>(file);
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  // The system's function gets its own VFS, since `pAppData` in ours points to this object.
  const int rc = self->system_->xOpen(self->system_, name, ours->real, flags, out_flags);
  // SQLite calls `xClose` even after a failed open if the methods are set, so ours are set exactly
  // when the system's handle has some to forward to.
  ours->base.pMethods = ours->real->pMethods ? &self->methods_ : nullptr;
  return rc;
}

int FaultyDisk::read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  FaultyDisk& self = *active_;
  if (self.reads_to_skip_ > 0) {
    --self.reads_to_skip_;
  } else if (self.reads_to_fail_ > 0) {
    --self.reads_to_fail_;
    ++self.failed_reads_;
    return SQLITE_IOERR_READ;
  }
  return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int FaultyDisk::write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (active_->full_) return SQLITE_FULL;
  return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}

}  // namespace engine::test
