#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/log/Log.h"

namespace engine::test {

/// A fresh directory under the system temp dir, removed with everything in it at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "confetti-prefs-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    path_ = pattern;
  }
  ~ScratchDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A test may have left a read-only directory behind; removal needs it writable again.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, ec);
    }
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  /// The directory.
  const std::filesystem::path& path() const { return path_; }
  /// A path inside the directory.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// A test of the store on a file of its own. The log is kept for the test's checks but not echoed:
/// the store logs the faults it is shown on purpose.
class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::set_quiet(true);
  }
  void TearDown() override { Log::set_quiet(false); }

  ScratchDir dir_;
  std::filesystem::path path_ = dir_ / "prefs.db";
};

/// Runs `sql` on the database file with SQLite directly, beside the store.
inline void run_sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK)
      << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

/// Makes every write of `key` to the store at `file` fail, as a full disk fails one write.
inline void refuse_writes_of(const std::filesystem::path& file, const std::string& key) {
  const std::string guard =
      "WHEN NEW.key = '" + key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END";
  run_sql(file, ("CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs " + guard).c_str());
  run_sql(file, ("CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs " + guard).c_str());
}

/// How many error lines the log holds.
inline int error_count() {
  int count = 0;
  for (const auto& line : Log::lines()) count += line.level == LogLevel::Error;
  return count;
}

/// Whether an error line of the log holds `text`.
inline bool logged(std::string_view text) {
  for (const auto& line : Log::lines()) {
    if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine::test
