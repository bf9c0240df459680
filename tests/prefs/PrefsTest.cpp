/*
 * Checks the key-value store behind Prefs through its public calls. The first group runs each test
 * twice, on a store in memory and on one in a scratch file, and its teardown also requires an
 * error-free log. The second group needs a real file: it closes and reopens stores, or holds two
 * handles on one path. The last group touches no store; it changes process-wide environment
 * variables to see which default directory results, then puts them back.
 */
#include "platform/prefs/Prefs.h"

#include <stdlib.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchDir.h"

namespace engine {
namespace {

using test::error_count;

enum class Backend { Memory, File };

// The game runs on a file and its tests on memory; both must keep the same promises.
class PrefsStoreTest : public test::StoreFileTest, public ::testing::WithParamInterface<Backend> {
 protected:
  // The base SetUp empties the log and must run before the store is opened, so that an error
  // logged while opening still counts in TearDown.
  void SetUp() override {
    StoreFileTest::SetUp();
    prefs_ = GetParam() == Backend::Memory ? Prefs::open_memory() : Prefs::open_file(path_);
    ASSERT_NE(prefs_, nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(error_count(), 0);
    StoreFileTest::TearDown();
  }

  // Destroyed before the base fixture's scratch directory, so the store is closed by the time its
  // file is removed.
  std::unique_ptr<Prefs> prefs_;
};

TEST_P(PrefsStoreTest, FreshStoreReadsDefaults) {
  EXPECT_EQ(prefs_->get_int("TotalCoins"), 0);
  EXPECT_EQ(prefs_->get_string("Policy"), "");
  EXPECT_FALSE(prefs_->has_key("Policy"));
  EXPECT_FALSE(prefs_->has_key("TotalCoins"));
  EXPECT_TRUE(prefs_->entries().empty());
}

TEST_P(PrefsStoreTest, IntsRoundTripAndMakeTheKeyPresent) {
  // Zero comes first, on a key not yet written: get_int gives 0 either way, so only has_key shows
  // that the write was stored.
  for (int value : {0, 1, -1, 1500, -600000, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(value);
    prefs_->set_int("TotalCoins", value);
    EXPECT_EQ(prefs_->get_int("TotalCoins"), value);
    EXPECT_TRUE(prefs_->has_key("TotalCoins"));
  }
}

TEST_P(PrefsStoreTest, StringsRoundTripAndAnyValueMeansPresent) {
  // The explicit length keeps the bytes after the NUL; without it the string would end at "Y".
  const std::string with_nul("Y\0N", 3);
  const std::string long_text(200000, 'x');
  struct Case {
    const char* name;
    std::string_view value;
  };
  // The cases overwrite one key in turn. An ignored empty write would leave the "Y" before it and
  // fail the comparison. The views own nothing, so with_nul and long_text must outlive this array.
  const Case cases[] = {
      {"consent", "Y"},
      {"empty literal", ""},
      {"empty view without data", std::string_view()},
      {"embedded nul", with_nul},
      {"non-ASCII", "G\xC3\xBCltig \xE2\x9C\x93"},
      {"long", long_text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_->set_string("Policy", c.value);
    EXPECT_TRUE(prefs_->has_key("Policy"));
    EXPECT_EQ(prefs_->get_string("Policy"), std::string(c.value));
    EXPECT_EQ(prefs_->get_int("Policy"), 0);
  }
}

TEST_P(PrefsStoreTest, DistinctKeysStayApart) {
  const std::vector<std::string> keys = {
      "levelUnlocked", "LevelUnlocked", "LevelUnlocked2", "LevelUnlocked12", "levelunlocked",
      "unlock_levels", "Unlock", "isMainLoading", "MainLoading", "UnlockParkingLot",
      "UnlockStreetParking", "BgSound", "SoundCheck", "Level", "LevelP", "Level ", "",
      "PlayerCar3Purchased", "PlayerCar03Purchased", std::string("Level\0P", 7),
      // Keys come from outside; none of these may reach the SQL text.
      "'); DELETE FROM prefs; --", "?1", "%", "\"Level\""};
  // Values start at 1 because 0 is what a missing key reads as. All writes come before the first
  // read, so keys that were merged show up: if trailing spaces were trimmed, "Level" would read
  // 16, written for "Level ", instead of its own 14.
  for (size_t i = 0; i < keys.size(); ++i) prefs_->set_int(keys[i], static_cast<int>(i) + 1);
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(prefs_->get_int(keys[i]), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(prefs_->entries().size(), keys.size());
  EXPECT_FALSE(prefs_->has_key("LEVEL"));
}

TEST_P(PrefsStoreTest, WritingTheOtherTypeReplacesTheValue) {
  prefs_->set_int("Level", 7);
  prefs_->set_string("Level", "5");
  EXPECT_EQ(prefs_->get_int("Level"), 0) << "a digit string must not read as an int";
  EXPECT_EQ(prefs_->get_string("Level"), "5");
  // Exactly one entry shows that the string took the int's place instead of being kept beside it.
  EXPECT_EQ(prefs_->entries(), (std::vector<PrefEntry>{{"Level", std::string("5")}}));

  prefs_->set_int("Level", 3);
  EXPECT_EQ(prefs_->get_int("Level"), 3);
  EXPECT_EQ(prefs_->get_string("Level"), "") << "an int must not read as a string";
  EXPECT_EQ(prefs_->entries(), (std::vector<PrefEntry>{{"Level", 3}}));
}

TEST_P(PrefsStoreTest, ReadChangeWriteSeesEveryEarlierWrite) {
  for (int i = 0; i < 50; ++i) prefs_->set_int("NextBtn", prefs_->get_int("NextBtn") + 1);
  EXPECT_EQ(prefs_->get_int("NextBtn"), 50);
}

TEST_P(PrefsStoreTest, EntriesAreSortedByKeyBytes) {
  prefs_->set_int("b", 1);
  prefs_->set_string("Policy", "Y");
  prefs_->set_int("LevelP", 2);
  prefs_->set_int("a", 3);
  prefs_->set_int("Level", 4);
  prefs_->set_int("B", 5);
  prefs_->set_int("Level2", 6);
  // Bytes, not alphabetical order: "B" (0x42) precedes "a" (0x61), "Level2" precedes "LevelP"
  // because '2' is 0x32 and 'P' is 0x50, and a prefix such as "Level" comes before its extensions.
  const std::vector<PrefEntry> expected = {
      {"B", 5}, {"Level", 4}, {"Level2", 6}, {"LevelP", 2}, {"Policy", std::string("Y")},
      {"a", 3}, {"b", 1}};
  EXPECT_EQ(prefs_->entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest,
                         ::testing::Values(Backend::Memory, Backend::File), [](const auto& info) {
                           return info.param == Backend::Memory ? "Memory" : "File";
                         });

using PrefsFileTest = test::StoreFileTest;

TEST_F(PrefsFileTest, ValuesSurviveReopen) {
  // Listed in key byte order, since the comparison with entries() below depends on order. A new
  // key must go in its sorted place.
  const std::vector<PrefEntry> written = {{"LevelUnlocked2", 1},
                                          {"Policy", std::string()},
                                          {"TotalCoins", -250},
                                          {"unlock_levels", 10}};
  {
    // The enclosing block destroys this handle before the file is opened again.
    auto prefs = Prefs::open_file(path_);
    for (const auto& entry : written) {
      if (const int* number = std::get_if<int>(&entry.value)) {
        prefs->set_int(entry.key, *number);
      } else {
        prefs->set_string(entry.key, std::get<std::string>(entry.value));
      }
    }
  }
  auto reopened = Prefs::open_file(path_);
  EXPECT_EQ(reopened->entries(), written);
  EXPECT_TRUE(reopened->has_key("Policy"));
  EXPECT_EQ(error_count(), 0);
}

TEST_F(PrefsFileTest, CreatesMissingDirectories) {
  const auto nested = dir_ / "data" / "confetti-drive" / "prefs.db";
  // The temporary handle is gone at the end of this statement, so the checks below look at a
  // closed store.
  Prefs::open_file(nested)->set_int("BgSound", 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
  EXPECT_EQ(Prefs::open_file(nested)->get_int("BgSound"), 1);
  EXPECT_EQ(error_count(), 0);
}

// Two handles on one file only agree if neither keeps values of its own.
TEST_F(PrefsFileTest, WritesReachOtherHandlesAtOnce) {
  auto writer = Prefs::open_file(path_);
  auto reader = Prefs::open_file(path_);
  // Reading before the writes matters: a reader that remembered this 0, or the missing key, would
  // fail the checks that follow.
  EXPECT_EQ(reader->get_int("TotalCoins"), 0);
  EXPECT_FALSE(reader->has_key("Policy"));
  writer->set_int("TotalCoins", 1500);
  writer->set_string("Policy", "Y");
  EXPECT_EQ(reader->get_int("TotalCoins"), 1500);
  EXPECT_TRUE(reader->has_key("Policy"));
  // Now the other direction: 1500 - 600 must reach the writer as 900.
  reader->set_int("TotalCoins", reader->get_int("TotalCoins") - 600);
  EXPECT_EQ(writer->get_int("TotalCoins"), 900);
  EXPECT_EQ(error_count(), 0);
}

class PrefsDefaultDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save("HOME", home_);
    save("XDG_DATA_HOME", data_home_);
  }
  void TearDown() override {
    restore("HOME", home_);
    restore("XDG_DATA_HOME", data_home_);
  }
  // An unset variable leaves the slot empty, while one set to "" stores an empty string, so
  // restore can tell them apart. The text is copied because later setenv calls may invalidate the
  // pointer from getenv.
  static void save(const char* name, std::optional<std::string>& slot) {
    if (const char* value = ::getenv(name)) slot = value;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      ::setenv(name, slot->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::optional<std::string> home_;
  std::optional<std::string> data_home_;
};

TEST_F(PrefsDefaultDirTest, FollowsTheXdgRules) {
  struct Case {
    const char* name;
    const char* data_home;  // nullptr: unset
    const char* expected;
  };
  // Only an absolute data home is used; unset, empty and relative values all fall back to the path
  // under HOME, which is fixed below to make the result predictable.
  const Case cases[] = {
      {"data home set", "/srv/data", "/srv/data/confetti-drive"},
      {"data home unset", nullptr, "/home/player/.local/share/confetti-drive"},
      {"data home empty", "", "/home/player/.local/share/confetti-drive"},
      {"data home relative", "data", "/home/player/.local/share/confetti-drive"},
  };
  ::setenv("HOME", "/home/player", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.data_home) {
      ::setenv("XDG_DATA_HOME", c.data_home, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(Prefs::default_dir(), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace engine
