#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// A stored value as listed by `entries()`.
struct PrefEntry {
  /// The key, exactly as written.
  std::string key;
  /// The value, of the type last written under the key.
  std::variant<int, std::string> value;
  /// Same key and same value of the same type.
  bool operator==(const PrefEntry&) const = default;
};

/// The player's saved preferences: a flat, durable map from case-sensitive keys to an int or a
/// string. Every write is committed before it returns; every read asks the database.
/// Used from the main thread only.
class Prefs {
 public:
  /// Opens (or creates) the store at `db_file`, creating its directories. A file whose damage a
  /// second look confirms, or that holds no store of ours, is moved aside and replaced by a fresh
  /// store holding every value that could still be read from it. A file that can be read but not
  /// written is read into memory, and the run goes on there (see `saving()`).
  static std::unique_ptr<Prefs> open_file(const std::filesystem::path& db_file);
  /// Opens an empty store that lives in memory for the life of the object.
  static std::unique_ptr<Prefs> open_memory();
  /// The directory that holds the player's store: `$XDG_DATA_HOME/confetti-drive`, else
  /// `~/.local/share/confetti-drive`.
  static std::filesystem::path default_dir();

  /// Closes the database.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  /// The int stored under `key`; 0 when the key is absent or holds a string.
  int get_int(std::string_view key) const;
  /// Stores an int under `key`, replacing any value of either type.
  void set_int(std::string_view key, int value);
  /// The string stored under `key`; empty when the key is absent or holds an int.
  std::string get_string(std::string_view key) const;
  /// Stores a string under `key`, replacing any value of either type.
  void set_string(std::string_view key, std::string_view value);
  /// Whether any value is stored under `key`.
  bool has_key(std::string_view key) const;
  /// Every stored value, sorted by key.
  std::vector<PrefEntry> entries() const;
  /// Runs `writes` as one commit, so that a crash or a failed write can never keep some of its
  /// writes without the others: all are stored, or none. Reads inside see the writes made so far.
  /// A call inside another joins the outer commit. Returns whether the writes were stored; an
  /// exception from `writes` undoes them and is passed on. When the commit fails for the disk or
  /// for damage, the store recovers as from any failed write (see `saving()`) and runs `writes`
  /// once more, so `writes` must do nothing but read and write the store.
  bool transaction(const std::function<void()>& writes);
  /// Whether this run's writes reach the player's file: false once it could not be written (a
  /// read-only file or disk, a full disk) or used at all, the run then keeping its changes in
  /// memory. A store opened in memory on purpose is saving.
  bool saving() const { return saving_; }

 private:
  // NoStore: a readable database that holds no store of ours (an empty file, another program's).
  enum class OpenStatus { Ok, Corrupt, NoStore, Failed };
  using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
  using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
  // What a row holds; monostate for a value of neither type (a file edited by other tools).
  using Stored = std::variant<std::monostate, int, std::string>;

  Prefs();
  void attach();
  OpenStatus create(std::string& error);
  void replace_damaged(std::string_view error, bool keep_readable);
  void continue_unsaved(std::string_view reason, const std::vector<PrefEntry>& kept);
  bool recover(int rc, int attempt);
  bool recover_for_read(int rc, int attempt) const;
  void put(const PrefEntry& entry);
  static std::vector<PrefEntry> readable_entries(sqlite3* db);
  static std::vector<PrefEntry> readable_entries(const std::filesystem::path& db_file);
  OpenStatus connect(const std::string& filename, bool existed, std::string& error);
  OpenStatus check_holds_store(std::string& error);
  OpenStatus configure(bool durable, std::string& error);
  OpenStatus prepare(Statement& statement, const char* sql, std::string& error);
  OpenStatus check_integrity(std::string& error);
  OpenStatus run(const char* sql, std::string& error);
  void disconnect();
  std::optional<Stored> lookup(std::string_view key) const;
  static Stored read_value(sqlite3_stmt* statement, int column);
  void write(std::string_view key, const std::variant<int, std::string_view>& value);
  void report_failure(std::string_view action) const;
  // One try at a whole transaction; SQLite's code for what failed, or SQLITE_OK.
  int try_transaction(const std::function<void()>& writes);
  // Commits, or rolls back when `commit` is false or the commit fails; as try_transaction.
  int end_transaction(bool commit);
  void fail_write(std::string_view key, int rc);

  // How many transaction() calls are running, and whether a write inside them has failed.
  int transaction_depth_ = 0;
  bool transaction_failed_ = false;
  // SQLite's code for the first write inside that failed; 0 while none has.
  int transaction_rc_ = 0;

  // The player's file; empty for a store opened in memory on purpose.
  std::filesystem::path path_;
  bool saving_ = true;
  std::string label_;
  Database db_;
  Statement select_;
  Statement upsert_;
  Statement list_;
};

}  // namespace engine
