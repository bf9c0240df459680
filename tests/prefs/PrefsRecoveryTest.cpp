#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ScratchDir.h"
#include "platform/prefs/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::error_count;
using test::run_sql;
using test::ScratchDir;

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string random_bytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A real store spanning many pages, closed so that everything sits in the main file.
void write_full_store(const fs::path& file) {
  auto prefs = Prefs::open_file(file);
  for (int i = 0; i < 300; ++i) prefs->set_string(fmt::format("key{}", i), std::string(100, 'x'));
}

void truncate_store(const fs::path& file, uintmax_t size) {
  write_full_store(file);
  fs::resize_file(file, size);
}

fs::path side_file(const fs::path& file, const char* suffix) {
  return file.string() + suffix;
}

class PrefsRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::set_quiet(true);
  }
  void TearDown() override { Log::set_quiet(false); }

  // Every file in the scratch dir other than the live store, with its contents.
  std::map<std::string, std::string> set_aside() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      const auto name = entry.path().filename().string();
      if (name != "prefs.db" && name != "prefs.db-wal" && name != "prefs.db-shm") {
        files[name] = read_bytes(entry.path());
      }
    }
    return files;
  }

  ScratchDir dir_;
  fs::path path_ = dir_ / "prefs.db";
};

struct BadFile {
  const char* name;
  void (*make)(const fs::path& file);
};

void PrintTo(const BadFile& bad, std::ostream* out) {
  *out << bad.name;
}

class PrefsBadFileTest : public PrefsRecoveryTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PrefsBadFileTest, IsKeptAsideAndTheStoreStartsFresh) {
  GetParam().make(path_);
  Log::clear();
  std::map<std::string, std::string> originals;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path file = side_file(path_, suffix);
    if (fs::exists(file)) originals[suffix] = read_bytes(file);
  }

  auto prefs = Prefs::open_file(path_);

  // Checked before the first query: damage has to be found at open.
  EXPECT_EQ(error_count(), 1);
  // One name for the bad database, its side files next to it under that name.
  const auto aside = set_aside();
  ASSERT_FALSE(aside.empty());
  const std::string aside_db = aside.begin()->first;
  EXPECT_EQ(aside_db.rfind("prefs.db.corrupt-", 0), 0u) << aside_db;
  for (const auto& [name, bytes] : aside) {
    const auto suffix = name.substr(std::min(name.size(), aside_db.size()));
    EXPECT_TRUE(name.rfind(aside_db, 0) == 0 &&
                (suffix == "" || suffix == "-wal" || suffix == "-shm"))
        << name;
  }
  for (const auto& [suffix, bytes] : originals) {
    SCOPED_TRACE(aside_db + suffix);
    ASSERT_EQ(aside.count(aside_db + suffix), 1u);
    // The shared-memory index is rebuilt by every open; only the database and its WAL are data.
    if (std::string_view(suffix) != "-shm") {
      EXPECT_TRUE(aside.at(aside_db + suffix) == bytes);
    }
  }

  EXPECT_TRUE(prefs->entries().empty());
  EXPECT_FALSE(prefs->has_key("key0"));
  prefs->set_int("TotalCoins", 1500);
  prefs.reset();
  EXPECT_EQ(Prefs::open_file(path_)->get_int("TotalCoins"), 1500)
      << "the fresh store must be a file at the original path";
  EXPECT_EQ(error_count(), 1);
  EXPECT_EQ(set_aside().size(), aside.size());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsBadFileTest,
    ::testing::Values(
        BadFile{"RandomBytes",
                [](const fs::path& file) { write_bytes(file, random_bytes(8192, 1)); }},
        BadFile{"TextFile",
                [](const fs::path& file) { write_bytes(file, "TotalCoins=1000000\n"); }},
        BadFile{"TruncatedInsideTheHeader", [](const fs::path& file) { truncate_store(file, 60); }},
        BadFile{"TruncatedToTheFirstPage",
                [](const fs::path& file) { truncate_store(file, 4096); }},
        BadFile{"TruncatedByOnePage",
                [](const fs::path& file) {
                  write_full_store(file);
                  fs::resize_file(file, fs::file_size(file) - 4096);
                }},
        BadFile{"TruncatedMidPage",
                [](const fs::path& file) {
                  write_full_store(file);
                  fs::resize_file(file, fs::file_size(file) / 2 + 123);
                }},
        // Schema intact, data damaged: only a full check at open finds this before a read does.
        BadFile{"DataPageOverwritten",
                [](const fs::path& file) {
                  write_full_store(file);
                  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
                  out.seekp(3 * 4096);
                  out << random_bytes(4096, 5);
                }},
        BadFile{"ForeignPrefsTable",
                [](const fs::path& file) {
                  run_sql(file, "CREATE TABLE prefs (name TEXT, amount REAL)");
                }},
        BadFile{"RandomBytesWithStaleSideFiles",
                [](const fs::path& file) {
                  write_bytes(file, random_bytes(8192, 2));
                  write_bytes(side_file(file, "-wal"), random_bytes(4096, 3));
                  write_bytes(side_file(file, "-shm"), random_bytes(32768, 4));
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsRecoveryTest, EveryBadFileIsKept) {
  const std::string first = random_bytes(5000, 10);
  const std::string second = random_bytes(7000, 11);
  write_bytes(path_, first);
  Prefs::open_file(path_)->set_int("TotalCoins", 5);
  write_bytes(path_, second);
  fs::remove(side_file(path_, "-wal"));
  fs::remove(side_file(path_, "-shm"));
  auto prefs = Prefs::open_file(path_);

  EXPECT_EQ(prefs->get_int("TotalCoins"), 0);
  EXPECT_EQ(error_count(), 2);
  std::multiset<std::string> kept;
  for (const auto& [name, bytes] : set_aside()) kept.insert(bytes);
  EXPECT_EQ(kept, (std::multiset<std::string>{first, second}));
}

TEST_F(PrefsRecoveryTest, EmptyFileIsAFreshStore) {
  write_bytes(path_, "");
  {
    auto prefs = Prefs::open_file(path_);
    EXPECT_TRUE(prefs->entries().empty());
    prefs->set_string("Policy", "Y");
  }
  EXPECT_TRUE(Prefs::open_file(path_)->has_key("Policy"));
  EXPECT_EQ(error_count(), 0);
  EXPECT_TRUE(set_aside().empty());
}

// Values a hand-edited or foreign-written file may hold must read as something sane.
TEST_F(PrefsRecoveryTest, ValuesOfOtherShapesReadSafely) {
  Prefs::open_file(path_)->set_int("TotalCoins", 1);
  run_sql(path_,
          "INSERT INTO prefs VALUES ('Huge', 1099511627776), ('Tiny', -1099511627776),"
          " ('Real', 1.5), ('Blob', x'00ff'), ('Digits', '12')");
  auto prefs = Prefs::open_file(path_);
  EXPECT_EQ(prefs->get_int("Huge"), INT_MAX);
  EXPECT_EQ(prefs->get_int("Tiny"), INT_MIN);
  for (const char* key : {"Real", "Blob"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(prefs->has_key(key));
    EXPECT_EQ(prefs->get_int(key), 0);
    EXPECT_EQ(prefs->get_string(key), "");
  }
  EXPECT_EQ(prefs->get_int("Digits"), 0);
  EXPECT_EQ(prefs->get_string("Digits"), "12");
  const std::vector<PrefEntry> listed = {
      {"Digits", std::string("12")}, {"Huge", INT_MAX}, {"Tiny", INT_MIN}, {"TotalCoins", 1}};
  EXPECT_EQ(prefs->entries(), listed);
  EXPECT_EQ(error_count(), 0);
}

struct Unusable {
  const char* name;
  // Prepares the scratch dir and returns the store path that cannot be used.
  fs::path (*make)(const fs::path& dir);
  // Unusable only by file permissions, which do not bind every user (root).
  bool by_permissions = false;
};

void PrintTo(const Unusable& location, std::ostream* out) {
  *out << location.name;
}

fs::path nearest_existing(fs::path path) {
  while (!fs::exists(path) && path.has_relative_path()) path = path.parent_path();
  return path;
}

class PrefsUnusableLocationTest : public ::testing::TestWithParam<Unusable> {
 protected:
  void SetUp() override {
    Log::clear();
    Log::set_quiet(true);
  }
  void TearDown() override { Log::set_quiet(false); }

  ScratchDir dir_;
};

// Opens the unusable store and checks the fallback; true when everything held.
bool falls_back_to_memory(const fs::path& path) {
  const std::string before = fs::is_regular_file(path) ? read_bytes(path) : "";
  auto prefs = Prefs::open_file(path);
  if (prefs == nullptr || error_count() != 1) return false;
  prefs->set_int("TotalCoins", 1500);
  prefs->set_string("Policy", "");
  const bool works =
      prefs->get_int("TotalCoins") == 1500 && prefs->has_key("Policy") && error_count() == 1;
  return works && (!fs::is_regular_file(path) || read_bytes(path) == before);
}

// Root ignores file permissions, so the check runs in a child that has dropped to "nobody".
bool falls_back_as_nobody(const fs::path& scratch, const fs::path& path) {
  // Give "nobody" the read-only view that the owner's permissions describe.
  const auto read_only = fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                         fs::perms::others_exec;
  fs::permissions(scratch, read_only, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
    if (entry.is_directory()) fs::permissions(entry.path(), read_only, fs::perm_options::add);
  }
  const pid_t child = fork();
  if (child == 0) {
    const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
    _exit(dropped && ::access(nearest_existing(path).c_str(), W_OK) != 0 &&
                  falls_back_to_memory(path)
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_P(PrefsUnusableLocationTest, FallsBackToMemoryWithOneError) {
  const fs::path path = GetParam().make(dir_.path());
  if (GetParam().by_permissions && ::access(nearest_existing(path).c_str(), W_OK) == 0) {
    EXPECT_TRUE(falls_back_as_nobody(dir_.path(), path));
    return;
  }
  EXPECT_TRUE(falls_back_to_memory(path));
}

fs::path read_only_dir(const fs::path& dir) {
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  return dir / "locked" / "prefs.db";
}

INSTANTIATE_TEST_SUITE_P(
    Locations, PrefsUnusableLocationTest,
    ::testing::Values(Unusable{"ParentIsAFile",
                               [](const fs::path& dir) {
                                 write_bytes(dir / "blocker", "not a directory");
                                 return dir / "blocker" / "prefs.db";
                               }},
                      Unusable{"PathIsADirectory",
                               [](const fs::path& dir) {
                                 fs::create_directory(dir / "prefs.db");
                                 return dir / "prefs.db";
                               }},
                      Unusable{"ReadOnlyDirectory", read_only_dir, true},
                      Unusable{"ReadOnlyDirectoryAboveMissingOnes",
                               [](const fs::path& dir) {
                                 return read_only_dir(dir).parent_path() / "a" / "b" / "prefs.db";
                               },
                               true},
                      Unusable{"ReadOnlyFile",
                               [](const fs::path& dir) {
                                 Prefs::open_file(dir / "prefs.db")->set_int("TotalCoins", 7);
                                 fs::permissions(dir / "prefs.db", fs::perms::owner_read);
                                 return dir / "prefs.db";
                               },
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs in a child, since it lowers the process's file size limit. Returns what went wrong, or 0.
int fill_disk_and_check(const fs::path& path) {
  enum Fault { kNone, kNoFailure, kReadAfterFailure, kLostWrite, kFailedWriteKept };
  ::signal(SIGXFSZ, SIG_IGN);
  auto prefs = Prefs::open_file(path);
  prefs->set_int("TotalCoins", 1500);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t unlimited = limit.rlim_cur;
  limit.rlim_cur = 256 * 1024;
  ::setrlimit(RLIMIT_FSIZE, &limit);

  const std::string value(4000, 'v');
  int written = 0;
  for (; written < 1000 && error_count() == 0; ++written) {
    prefs->set_string(fmt::format("Big{}", written), value);
  }
  if (error_count() == 0) return kNoFailure;
  const int failed = written - 1;
  if (prefs->get_int("TotalCoins") != 1500 || prefs->get_string("Big0") != value) {
    return kReadAfterFailure;
  }
  limit.rlim_cur = unlimited;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  prefs.reset();
  prefs = Prefs::open_file(path);
  for (int i = 0; i < failed; ++i) {
    if (prefs->get_string(fmt::format("Big{}", i)) != value) return kLostWrite;
  }
  return prefs->has_key(fmt::format("Big{}", failed)) ? kFailedWriteKept : kNone;
}

TEST_F(PrefsRecoveryTest, FailedWriteIsLoggedAndTheRunGoesOn) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(fill_disk_and_check(path_));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "fault number, see fill_disk_and_check";
}

}  // namespace
}  // namespace engine
