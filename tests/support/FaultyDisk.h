#pragma once

#include <sqlite3.h>

namespace engine::test {

/// The system's SQLite file layer with faults a test switches on: reads of a database or its
/// journal that fail with an I/O error, and writes refused as on a full disk. It is the default
/// file layer while the object lives, so the store under test uses it unchanged. One at a time.
class FaultyDisk {
 public:
  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  /// The next `count` reads, after `skip` good ones, fail with an I/O error.
  void fail_reads(int count, int skip = 0);
  /// Every write fails from now on (`full`) or none does.
  void set_full(bool full);
  /// How many reads have failed so far.
  int failed_reads() const { return failed_reads_; }

 private:
  static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* out_flags);
  static int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
  static int write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset);
  static FaultyDisk* active_;

  sqlite3_vfs* system_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
  int reads_to_skip_ = 0;
  int reads_to_fail_ = 0;
  int failed_reads_ = 0;
  bool full_ = false;
};

}  // namespace engine::test
