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
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "ScratchDir.h"
#include "platform/prefs/Prefs.h"
#include "support/FaultyDisk.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::error_count;
using test::logged;
using test::run_sql;
using test::ScratchDir;

// A file that cannot be opened reads as an empty string, so callers that must tell missing from
// empty check for existence first.
std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before the caller goes on.
void write_bytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The generator's output is fixed by the standard for a given seed, so a failing case sees the
// same bytes on every run.
std::string random_bytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// A real store spanning many pages, closed so that everything sits in the main file.
void write_full_store(const fs::path& file) {
  auto prefs = Prefs::open_file(file);
  prefs->transaction([&] {
    for (int i = 0; i < 300; ++i) prefs->set_string(fmt::format("key{}", i), std::string(100, 'x'));
  });
}

void truncate_store(const fs::path& file, uintmax_t size) {
  write_full_store(file);
  fs::resize_file(file, size);
}

// Appends to the whole file name, giving "prefs.db-wal" beside the database; the path operator /
// would make a child path instead.
fs::path side_file(const fs::path& file, const char* suffix) {
  return file.string() + suffix;
}

class PrefsRecoveryTest : public test::StoreFileTest {
 protected:
  // How many databases were moved aside, each with its side files.
  int databases_aside() const {
    int count = 0;
    for (const auto& [name, bytes] : set_aside()) {
      count += !name.ends_with("-wal") && !name.ends_with("-shm");
    }
    return count;
  }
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
};

struct BadFile {
  const char* name;
  void (*make)(const fs::path& file);
  // What the log line says of the file.
  const char* says = "was unreadable";
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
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
  EXPECT_TRUE(logged(GetParam().says));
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

  // What could still be read is kept, and nothing else.
  for (const PrefEntry& entry : prefs->entries()) {
    EXPECT_EQ(entry.key.rfind("key", 0), 0u) << entry.key;
    EXPECT_EQ(entry.value, (std::variant<int, std::string>(std::string(100, 'x'))));
  }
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
        // SQLite reads these as empty databases, which must not pass for a first launch.
        BadFile{"TruncatedToNothing", [](const fs::path& file) { truncate_store(file, 0); },
                "held no saved progress"},
        BadFile{"TruncatedToOneByte", [](const fs::path& file) { truncate_store(file, 1); },
                "held no saved progress"},
        BadFile{"ForeignDatabase",
                [](const fs::path& file) {
                  run_sql(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
                },
                "held no saved progress"},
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
  // This open moves the first bad file aside, and the value goes into the fresh store that
  // replaces it.
  Prefs::open_file(path_)->set_int("TotalCoins", 5);
  write_bytes(path_, second);
  // Left-over side files would be set aside with the second database and add entries to the
  // multiset below. Removing a file that does not exist is no error.
  fs::remove(side_file(path_, "-wal"));
  fs::remove(side_file(path_, "-shm"));
  auto prefs = Prefs::open_file(path_);

  EXPECT_EQ(prefs->get_int("TotalCoins"), 0);
  EXPECT_EQ(error_count(), 2);
  // Compared by contents, not by name: two bad files in a row must get different names, or the
  // second would overwrite the first.
  std::multiset<std::string> kept;
  for (const auto& [name, bytes] : set_aside()) kept.insert(bytes);
  EXPECT_EQ(kept, (std::multiset<std::string>{first, second}));
}

// Values a hand-edited or foreign-written file may hold must read as something sane.
TEST_F(PrefsRecoveryTest, ValuesOfOtherShapesReadSafely) {
  // Creates the table that the raw INSERT below needs, and closes the store again before SQLite
  // opens the file separately.
  Prefs::open_file(path_)->set_int("TotalCoins", 1);
  run_sql(path_,
          "INSERT INTO prefs VALUES ('Huge', 1099511627776), ('Tiny', -1099511627776),"
          " ('Real', 1.5), ('Blob', x'00ff'), ('Digits', '12')");
  auto prefs = Prefs::open_file(path_);
  // 1099511627776 is 2^40, far outside int, and has to clamp to the nearest limit; plain
  // truncation to 32 bits would give 0.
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
  // The real and the blob are left out although has_key reports them, because an entry here holds
  // either an int or a string.
  const std::vector<PrefEntry> listed = {
      {"Digits", std::string("12")}, {"Huge", INT_MAX}, {"Tiny", INT_MIN}, {"TotalCoins", 1}};
  EXPECT_EQ(prefs->entries(), listed);
  EXPECT_EQ(error_count(), 0);
}

// A read-only SQLite connection of the test's own to `file`.
struct RawDb {
  explicit RawDb(const fs::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  }
  ~RawDb() { sqlite3_close(db); }
  // The first row's integer columns of `sql`; empty when it yields none.
  std::vector<sqlite3_int64> row(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    std::vector<sqlite3_int64> values;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (statement && sqlite3_step(statement) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        values.push_back(sqlite3_column_int64(statement, i));
      }
    }
    sqlite3_finalize(statement);
    return values;
  }
  sqlite3* db = nullptr;
};

// The values of write_full_store that a read by key still finds, the way the game reads.
std::map<std::string, std::string> readable_by_key(const fs::path& file) {
  const RawDb raw(file);
  std::map<std::string, std::string> found;
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(raw.db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
  for (int i = 0; select && i < 300; ++i) {
    const std::string key = fmt::format("key{}", i);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(select) == SQLITE_ROW) {
      found[key] = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    }
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  return found;
}

struct DamagedPage {
  const char* name;
  // The b-tree one of whose leaves is overwritten.
  const char* tree;
  // Whether the values all live elsewhere, so that none may be lost.
  bool values_intact;
};

void PrintTo(const DamagedPage& page, std::ostream* out) {
  *out << page.name;
}

class PrefsDamagedPageTest : public PrefsRecoveryTest,
                             public ::testing::WithParamInterface<DamagedPage> {};

TEST_P(PrefsDamagedPageTest, KeepsEveryValueStillReadable) {
  write_full_store(path_);
  const auto leaf = RawDb(path_).row(fmt::format(
      "SELECT pageno, ncell FROM dbstat WHERE name = '{}' AND pagetype = 'leaf' "
      "ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE name = '{}' AND "
      "pagetype = 'leaf')",
      GetParam().tree, GetParam().tree));
  ASSERT_EQ(leaf.size(), 2u);
  {
    std::fstream out(path_, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp((leaf[0] - 1) * 4096);
    out << random_bytes(4096, 7);
  }
  ScratchDir elsewhere;
  fs::copy_file(path_, elsewhere / "copy.db");
  const auto readable = readable_by_key(elsewhere / "copy.db");
  Log::clear();

  auto prefs = Prefs::open_file(path_);

  EXPECT_EQ(error_count(), 1);
  EXPECT_EQ(databases_aside(), 1) << "the damaged file is kept aside";
  std::map<std::string, std::string> kept;
  for (const PrefEntry& entry : prefs->entries()) {
    const auto* text = std::get_if<std::string>(&entry.value);
    ASSERT_TRUE(text && *text == std::string(100, 'x')) << entry.key;
    kept[entry.key] = *text;
  }
  for (const auto& [key, value] : readable) EXPECT_EQ(kept[key], value) << key;
  const auto lost_at_most = GetParam().values_intact ? 0 : leaf[1];
  EXPECT_GE(static_cast<sqlite3_int64>(kept.size()), 300 - lost_at_most);
  prefs.reset();
  EXPECT_EQ(Prefs::open_file(path_)->entries().size(), kept.size()) << "kept in the file";
}

INSTANTIATE_TEST_SUITE_P(Pages, PrefsDamagedPageTest,
                         ::testing::Values(DamagedPage{"ValueLeaf", "prefs", false},
                                           DamagedPage{"KeyIndexLeaf", "sqlite_autoindex_prefs_1",
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A read that fails once is the disk's hiccup, wherever in the open check it falls.
class PrefsTransientReadTest : public PrefsRecoveryTest,
                               public ::testing::WithParamInterface<int> {};

TEST_P(PrefsTransientReadTest, OneFailedReadAtOpenMovesNothingAside) {
  write_full_store(path_);
  Prefs::open_file(path_)->set_int("TotalCoins", 1500);
  Log::clear();
  test::FaultyDisk disk;
  disk.fail_reads(1, GetParam());

  auto prefs = Prefs::open_file(path_);

  EXPECT_EQ(disk.failed_reads(), 1) << "the failed read fell inside the open";
  EXPECT_EQ(prefs->get_int("TotalCoins"), 1500);
  EXPECT_EQ(prefs->entries().size(), 301u);
  EXPECT_TRUE(prefs->saving());
  EXPECT_EQ(error_count(), 0);
  EXPECT_TRUE(set_aside().empty());
}

INSTANTIATE_TEST_SUITE_P(ReadsSkipped, PrefsTransientReadTest, ::testing::Values(0, 1, 2, 4, 8));

// Rows moved behind the key index's back: the open check passes, and every read and write by key
// finds the file malformed, in this run and every later one.
void break_key_index(const fs::path& file) {
  const auto root =
      RawDb(file).row("SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
  ASSERT_EQ(root.size(), 1u);
  run_sql(file,
          "PRAGMA writable_schema = ON;"
          "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs (key TEXT NOT NULL, value NOT NULL)'"
          " WHERE name = 'prefs';"
          "DELETE FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
  run_sql(file, "UPDATE prefs SET rowid = rowid + 1000");
  run_sql(file, fmt::format("PRAGMA writable_schema = ON;"
                            "INSERT INTO sqlite_schema VALUES ('index', "
                            "'sqlite_autoindex_prefs_1', 'prefs', {}, NULL);"
                            "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs (key TEXT PRIMARY "
                            "KEY NOT NULL, value NOT NULL)' WHERE name = 'prefs'",
                            root[0])
                    .c_str());
}

TEST_F(PrefsRecoveryTest, DamageFoundInUseIsRecoveredLikeDamageFoundAtOpen) {
  {
    auto prefs = Prefs::open_file(path_);
    prefs->set_int("TotalCoins", 1500);
    prefs->set_string("Policy", "Y");
    prefs->set_int("unlock_levels", 3);
  }
  break_key_index(path_);
  Log::clear();

  auto prefs = Prefs::open_file(path_);
  EXPECT_EQ(prefs->get_int("TotalCoins"), 1500);
  EXPECT_EQ(error_count(), 1);
  EXPECT_TRUE(logged("was unreadable"));
  EXPECT_EQ(databases_aside(), 1);
  prefs->set_int("TotalCoins", 2000);
  EXPECT_EQ(prefs->get_int("unlock_levels"), 3);
  prefs.reset();

  auto next_run = Prefs::open_file(path_);
  EXPECT_EQ(next_run->get_int("TotalCoins"), 2000);
  EXPECT_EQ(next_run->get_string("Policy"), "Y");
  EXPECT_EQ(error_count(), 1) << "the next run finds a sound store";
}

// The first change a run makes on a full disk: a single write, or a purchase made of two.
struct FirstChange {
  const char* name;
  bool (*make)(Prefs& prefs);
};

void PrintTo(const FirstChange& change, std::ostream* out) {
  *out << change.name;
}

class PrefsFullDiskTest : public PrefsRecoveryTest,
                          public ::testing::WithParamInterface<FirstChange> {};

TEST_P(PrefsFullDiskTest, ShowsTheSavedProgressAndKeepsTheRunsChangesInMemory) {
  Prefs::open_file(path_)->set_int("TotalCoins", 1500);
  Log::clear();
  {
    test::FaultyDisk disk;
    disk.set_full(true);
    auto prefs = Prefs::open_file(path_);
    EXPECT_EQ(prefs->get_int("TotalCoins"), 1500);
    EXPECT_TRUE(GetParam().make(*prefs));
    prefs->set_int("unlock_levels", 1);
    EXPECT_EQ(prefs->get_int("TotalCoins"), 1000);
    EXPECT_EQ(prefs->get_int("unlock_levels"), 1);
    EXPECT_FALSE(prefs->saving());
    EXPECT_EQ(error_count(), 1);
  }
  auto next_run = Prefs::open_file(path_);
  EXPECT_EQ(next_run->get_int("TotalCoins"), 1500);
  EXPECT_FALSE(next_run->has_key("unlock_levels"));
  EXPECT_TRUE(next_run->saving());
  EXPECT_TRUE(set_aside().empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, PrefsFullDiskTest,
                         ::testing::Values(FirstChange{"Write",
                                                       [](Prefs& prefs) {
                                                         prefs.set_int("TotalCoins", 1000);
                                                         return true;
                                                       }},
                                           FirstChange{"Purchase",
                                                       [](Prefs& prefs) {
                                                         return prefs.transaction([&] {
                                                           prefs.set_int(
                                                               "TotalCoins",
                                                               prefs.get_int("TotalCoins") - 500);
                                                           prefs.set_int("ADSUNLOCK", 1);
                                                         });
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A first launch cut short (here by a full disk; a kill does the same) has saved nothing: the
// next launch must start quietly, not take what the first left behind for damaged progress.
TEST_F(PrefsRecoveryTest, AFirstLaunchCutShortLeavesNothingTakenForDamage) {
  {
    test::FaultyDisk disk;
    disk.set_full(true);
    EXPECT_FALSE(Prefs::open_file(path_)->saving());
  }
  Log::clear();
  auto next_run = Prefs::open_file(path_);
  next_run->set_int("TotalCoins", 10);
  EXPECT_TRUE(next_run->saving());
  EXPECT_EQ(error_count(), 0);
  EXPECT_TRUE(set_aside().empty());
  next_run.reset();
  EXPECT_EQ(Prefs::open_file(path_)->get_int("TotalCoins"), 10);
}

struct Unusable {
  const char* name;
  // Prepares the scratch dir and returns the store path that cannot be used.
  fs::path (*make)(const fs::path& dir);
  // Unusable only by file permissions, which do not bind every user (root).
  bool by_permissions = false;
  // The balance saved in the store before it became unusable.
  int saved_coins = 0;
};

void PrintTo(const Unusable& location, std::ostream* out) {
  *out << location.name;
}

// Climbs until something exists: for locked/a/b/prefs.db with a and b missing the answer is
// locked, whose permissions decide whether anything can be created. It stops at the root.
fs::path nearest_existing(fs::path path) {
  while (!fs::exists(path) && path.has_relative_path()) path = path.parent_path();
  return path;
}

class PrefsUnusableLocationTest : public test::StoreFileTest,
                                  public ::testing::WithParamInterface<Unusable> {};

// Opens the unusable store and checks the fallback: what the file held is shown, the run's
// changes count until it ends and never reach the file. True when everything held.
bool falls_back_to_memory(const fs::path& path, int saved_coins) {
  const std::string before = fs::is_regular_file(path) ? read_bytes(path) : "";
  auto prefs = Prefs::open_file(path);
  if (prefs == nullptr || error_count() != 1 || prefs->saving()) return false;
  if (prefs->get_int("TotalCoins") != saved_coins) return false;
  prefs->set_int("TotalCoins", 1500);
  prefs->set_string("Policy", "");
  const bool works =
      prefs->get_int("TotalCoins") == 1500 && prefs->has_key("Policy") && error_count() == 1;
  return works && (!fs::is_regular_file(path) || read_bytes(path) == before);
}

// Root ignores file permissions, so the check runs in a child that has dropped to "nobody".
bool falls_back_as_nobody(const fs::path& scratch, const fs::path& path, int saved_coins) {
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
                  falls_back_to_memory(path, saved_coins)
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_P(PrefsUnusableLocationTest, ShowsWhatItHoldsAndKeepsTheRunInMemoryWithOneError) {
  const fs::path path = GetParam().make(dir_.path());
  const int coins = GetParam().saved_coins;
  if (GetParam().by_permissions && ::access(nearest_existing(path).c_str(), W_OK) == 0) {
    EXPECT_TRUE(falls_back_as_nobody(dir_.path(), path, coins));
    return;
  }
  EXPECT_TRUE(falls_back_to_memory(path, coins));
}

const auto kReadOnly = fs::perms::owner_read | fs::perms::owner_exec;

fs::path read_only_dir(const fs::path& dir) {
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", kReadOnly);
  return dir / "locked" / "prefs.db";
}

// A store saved earlier, as on a disk mounted read-only since.
fs::path store_in_read_only_dir(const fs::path& dir) {
  fs::create_directory(dir / "locked");
  Prefs::open_file(dir / "locked" / "prefs.db")->set_int("TotalCoins", 7);
  fs::permissions(dir / "locked", kReadOnly);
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
                                 fs::permissions(dir / "prefs.db", fs::perms::owner_read |
                                                                       fs::perms::group_read |
                                                                       fs::perms::others_read);
                                 return dir / "prefs.db";
                               },
                               true, 7},
                      Unusable{"ReadOnlyDirectoryHoldingAStore", store_in_read_only_dir, true, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Caps the size of every file the process writes; returns the cap it had.
rlim_t limit_file_size(rlim_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t before = limit.rlim_cur;
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  return before;
}

// Runs `check` in a child, since it lowers the process's file size limit; `check` returns the
// number of the fault it found, or 0.
void expect_no_fault_in_child(int (*check)(const fs::path&), const fs::path& path) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::_exit(check(path));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "fault number, see the check's Fault";
}

// The disk fills up: the write that finds no room is logged, the run goes on with it in memory,
// and the file keeps every write before it.
int fill_disk_and_check(const fs::path& path) {
  enum Fault { kNone, kNoFailure, kReadAfterFailure, kLostWrite, kFailedWriteKept };
  auto prefs = Prefs::open_file(path);
  prefs->set_int("TotalCoins", 1500);
  const rlim_t unlimited = limit_file_size(256 * 1024);

  const std::string value(4000, 'v');
  int written = 0;
  for (; written < 1000 && error_count() == 0; ++written) {
    prefs->set_string(fmt::format("Big{}", written), value);
  }
  if (error_count() == 0 || prefs->saving()) return kNoFailure;
  const int failed = written - 1;
  if (prefs->get_int("TotalCoins") != 1500 || prefs->get_string("Big0") != value ||
      prefs->get_string(fmt::format("Big{}", failed)) != value) {
    return kReadAfterFailure;
  }
  limit_file_size(unlimited);
  prefs.reset();
  prefs = Prefs::open_file(path);
  for (int i = 0; i < failed; ++i) {
    if (prefs->get_string(fmt::format("Big{}", i)) != value) return kLostWrite;
  }
  return prefs->has_key(fmt::format("Big{}", failed)) ? kFailedWriteKept : kNone;
}

TEST_F(PrefsRecoveryTest, FailedWriteIsLoggedAndTheRunGoesOn) {
  expect_no_fault_in_child(fill_disk_and_check, path_);
}

int small_writes_on_a_nearly_full_disk(const fs::path& path) {
  enum Fault { kNone, kWriteFailed, kJournalGrew, kLostWrite };
  auto prefs = Prefs::open_file(path);
  prefs->set_int("TotalCoins", 0);
  // Room for the journal of a few dozen small writes, and no more.
  constexpr uintmax_t kRoom = 160 * 1024;
  const rlim_t unlimited = limit_file_size(fs::file_size(path) + kRoom);
  uintmax_t journal = 0;
  for (int coins = 1; coins <= 1000; ++coins) {
    prefs->set_int("TotalCoins", coins);
    if (error_count() > 0 || !prefs->saving()) return kWriteFailed;
    journal = std::max(journal, fs::file_size(side_file(path, "-wal")));
  }
  // A journal that outgrows half the room is one a fuller disk would refuse.
  if (journal > kRoom / 2) return kJournalGrew;
  limit_file_size(unlimited);
  prefs.reset();
  return Prefs::open_file(path)->get_int("TotalCoins") == 1000 ? kNone : kLostWrite;
}

TEST_F(PrefsRecoveryTest, ANearlyFullDiskTakesEverySmallWrite) {
  expect_no_fault_in_child(small_writes_on_a_nearly_full_disk, path_);
}

}  // namespace
}  // namespace engine
