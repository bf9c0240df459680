#include "platform/prefs/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>

#include <fmt/chrono.h>
#include <sqlite3.h>

#include "platform/log/Log.h"
#include "platform/prefs/StoreSync.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelect = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kList = "SELECT key, value FROM prefs ORDER BY key";
constexpr const char* kCountTables =
    "SELECT count(*), count(*) FILTER (WHERE type = 'table' AND name = 'prefs') FROM sqlite_schema";
// Past the index, so that a damaged index hides nothing the table still holds.
constexpr const char* kScanFrom =
    "SELECT rowid, key, value FROM prefs NOT INDEXED WHERE rowid > ?1 ORDER BY rowid";
constexpr const char* kListKeys = "SELECT key FROM prefs ORDER BY key";
// The journal is used again from its start after every checkpoint; kept small, it finds room on
// a nearly full disk for the game's small writes, which a journal let grow to SQLite's default of
// about 4 MB would not.
constexpr const char* kJournalLimits =
    "PRAGMA wal_autocheckpoint = 16; PRAGMA journal_size_limit = 262144";
// What a try at a transaction returns when one of its own writes failed, which no recovery mends.
constexpr int kFailedInside = -1;
// Enough for a jump to pass any rowid, with room for a few damaged stretches.
constexpr int kMaxScanStarts = 128;
// Long enough to ride out a checkpoint by a second copy of the game, short enough not to hang it.
constexpr int kBusyTimeoutMs = 1000;
// SQLite's own side files, which must travel with the database they belong to.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAsideNames = 1000;
constexpr const char* kDraftSuffix = ".new";

// SQLite reads a null pointer as SQL NULL; an empty view must still be an empty text.
const char* text_or_empty(std::string_view text) {
  return text.data() ? text.data() : "";
}

int bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text_or_empty(text), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

std::string column_string(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

bool is_corruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A read that fails may be damage; a second look tells.
bool is_damage(int rc) {
  return is_corruption(rc) || (rc & 0xff) == SQLITE_IOERR;
}

// The disk takes no more writes: full, read-only, or failing them.
bool refuses_writes(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return true;
    default:
      break;
  }
  switch (rc) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
      return true;
    default:
      return false;
  }
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Query = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Null when `sql` does not compile against this file, which is no error of the caller's.
Query prepare_quietly(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    raw = nullptr;
  }
  return Query(raw, &sqlite3_finalize);
}

Connection open_read_only(const std::string& uri) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Connection db(raw, &sqlite3_close_v2);
  if (rc != SQLITE_OK) return Connection(nullptr, &sqlite3_close_v2);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    return Connection(nullptr, &sqlite3_close_v2);
  }
  return db;
}

// A read-only view of the file that changes nothing in it. Where even the journal's index cannot
// be made (a read-only directory), the file is read as it lies on disk.
Connection open_for_reading(const fs::path& db_file) {
  std::string escaped;
  for (const char c : db_file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      escaped += c;
    }
  }
  if (Connection db = open_read_only("file:" + escaped)) return db;
  return open_read_only("file:" + escaped + "?immutable=1");
}

std::string describe(sqlite3* db, int rc) {
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// Without this, a power cut can forget a newly created or renamed file even though its contents
// were synced.
void sync_directory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

fs::path with_suffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool any_exists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec) || ec) return true;
  return std::any_of(std::begin(kSideSuffixes), std::end(kSideSuffixes),
                     [&](const char* s) { return fs::exists(with_suffix(file, s), ec) || ec; });
}

void remove_with_side_files(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
  for (const char* suffix : kSideSuffixes) fs::remove(with_suffix(file, suffix), ec);
}

// A name no earlier move has used, so that a bad file is never overwritten by the next one; empty
// when none can be found (the directory cannot even be listed).
fs::path aside_name(const fs::path& db_file) {
  const auto stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
  const auto base = fmt::format("{}.corrupt-{}", db_file.string(), stamp);
  fs::path candidate = base;
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    if (!any_exists(candidate)) return candidate;
    candidate = fmt::format("{}-{}", base, n);
  }
  return {};
}

// Side files go first: a stale WAL left next to a fresh database would be replayed into it.
fs::path move_aside(const fs::path& db_file, std::error_code& ec) {
  const fs::path aside = aside_name(db_file);
  if (aside.empty()) {
    ec = std::make_error_code(std::errc::file_exists);
    return {};
  }
  for (const char* suffix : kSideSuffixes) {
    const fs::path side = with_suffix(db_file, suffix);
    if (!fs::exists(side, ec)) {
      if (ec) return {};
      continue;
    }
    fs::rename(side, with_suffix(aside, suffix), ec);
    if (ec) return {};
  }
  fs::rename(db_file, aside, ec);
  if (ec) return {};
  sync_directory(db_file.parent_path());
  return aside;
}

fs::path home_dir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return {};
}

}  // namespace

Prefs::Prefs()
    : db_(nullptr, &sqlite3_close_v2),
      select_(nullptr, &sqlite3_finalize),
      upsert_(nullptr, &sqlite3_finalize),
      list_(nullptr, &sqlite3_finalize) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::open_file(const fs::path& db_file) {
  auto prefs = std::unique_ptr<Prefs>(new Prefs());
  std::error_code ec;
  prefs->path_ = fs::absolute(db_file, ec);
  prefs->label_ = prefs->path_.string();
  if (ec) {
    prefs->label_ = db_file.string();
    prefs->continue_unsaved(fmt::format("cannot resolve {}: {}", db_file.string(), ec.message()),
                            {});
    return prefs;
  }
  fs::create_directories(prefs->path_.parent_path(), ec);
  if (ec) {
    prefs->continue_unsaved(
        fmt::format("cannot create {}: {}", prefs->path_.parent_path().string(), ec.message()), {});
    return prefs;
  }
  prefs->attach();
  return prefs;
}

std::unique_ptr<Prefs> Prefs::open_memory() {
  auto prefs = std::unique_ptr<Prefs>(new Prefs());
  prefs->label_ = "the in-memory store";
  std::string error;
  if (prefs->connect(":memory:", false, error) != OpenStatus::Ok) {
    log_error("prefs: cannot open an in-memory store: {}", error);
    prefs->disconnect();
  }
  return prefs;
}

void Prefs::attach() {
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  const auto open = [&](std::string& error) {
    return existed ? connect(path_.string(), true, error) : create(error);
  };
  std::string error;
  OpenStatus status = open(error);
  if (status == OpenStatus::Corrupt || status == OpenStatus::Failed) {
    // A read can fail once and never again (a busy or briefly unplugged disk): only damage that
    // a second look shows again is taken for damage.
    std::string again;
    status = open(again);
    if (status == OpenStatus::Ok) {
      log_warning("prefs: {} failed its first check ({}) and passed a second", label_, error);
    } else {
      error = again;
    }
  }
  switch (status) {
    case OpenStatus::Ok:
      return;
    case OpenStatus::Corrupt:
      return replace_damaged(error, true);
    case OpenStatus::NoStore:
      return replace_damaged(error, false);
    case OpenStatus::Failed:
      return continue_unsaved(fmt::format("cannot use {}: {}", label_, error),
                              readable_entries(path_));
  }
}

// A new store is made under a draft name and renamed into place once it holds its table: a kill
// or a full disk in the middle of a first launch then leaves nothing behind that the next launch
// would take for damaged progress.
Prefs::OpenStatus Prefs::create(std::string& error) {
  const fs::path draft = with_suffix(path_, kDraftSuffix);
  remove_with_side_files(draft);
  OpenStatus status = connect(draft.string(), false, error);
  // Closing checkpoints the journal into the draft; a journal still there was not written back.
  disconnect();
  std::error_code ec;
  if (status == OpenStatus::Ok && fs::exists(with_suffix(draft, "-wal"), ec)) {
    error = "the new store could not be written";
    status = OpenStatus::Failed;
  }
  if (status == OpenStatus::Ok) fs::rename(draft, path_, ec);
  if (status == OpenStatus::Ok && ec) {
    error = ec.message();
    status = OpenStatus::Failed;
  }
  if (status != OpenStatus::Ok) {
    remove_with_side_files(draft);
    return status;
  }
  sync_directory(path_.parent_path());
  return connect(path_.string(), true, error);
}

// The values still readable travel to the fresh store; the bad file is kept as it was found.
void Prefs::replace_damaged(std::string_view error, bool keep_readable) {
  disconnect();
  const std::vector<PrefEntry> kept =
      keep_readable ? readable_entries(path_) : std::vector<PrefEntry>();
  std::error_code ec;
  const fs::path aside = move_aside(path_, ec);
  if (ec) {
    return continue_unsaved(fmt::format("{} is unreadable ({}) and cannot be moved aside: {}",
                                        label_, error, ec.message()),
                            kept);
  }
  std::string fresh_error;
  if (create(fresh_error) != OpenStatus::Ok) {
    return continue_unsaved(fmt::format("{} was unreadable ({}), moved to {}; a fresh store: {}",
                                        label_, error, aside.string(), fresh_error),
                            kept);
  }
  transaction([&] {
    for (const PrefEntry& entry : kept) put(entry);
  });
  if (!keep_readable) {
    log_error("prefs: {} held no saved progress ({}); moved it to {} and started from defaults",
              label_, error, aside.string());
  } else {
    log_error(
        "prefs: {} was unreadable ({}); moved it to {}, kept the {} values still readable "
        "and started the rest from defaults",
        label_, error, aside.string(), kept.size());
  }
}

// The player keeps seeing the progress saved so far, and the run's own changes still count until
// it ends.
void Prefs::continue_unsaved(std::string_view reason, const std::vector<PrefEntry>& kept) {
  disconnect();
  saving_ = false;
  std::string error;
  if (connect(":memory:", false, error) != OpenStatus::Ok) {
    log_error("prefs: cannot open an in-memory store: {}", error);
    disconnect();
  }
  transaction([&] {
    for (const PrefEntry& entry : kept) put(entry);
  });
  log_error("prefs: {}; read the {} saved values, changes of this run will not be saved", reason,
            kept.size());
}

// A failure in the middle of the run. Damage is looked at twice, as at open; a disk that refuses
// a write first gets the journal's space back by a checkpoint, then the run goes on in memory.
bool Prefs::recover(int rc, int attempt) {
  if (!saving_ || path_.empty() || transaction_depth_ > 0) return false;
  const std::string reason = describe(db_.get(), rc);
  if (refuses_writes(rc)) {
    if (attempt == 0) {
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      return true;
    }
    if (attempt == 1) {
      continue_unsaved(fmt::format("cannot write to {}: {}", label_, reason),
                       readable_entries(db_.get()));
      return true;
    }
    return false;
  }
  if (!is_damage(rc)) return false;
  if (attempt == 0) {
    log_warning("prefs: {} failed in use ({}); opening it again", label_, reason);
    disconnect();
    attach();
    return true;
  }
  if (attempt == 1) {
    replace_damaged(reason, true);
    return true;
  }
  return false;
}

// Recovery replaces the connection, never a value a reader sees, so a read may run it; every
// store is made non-const by open_file or open_memory.
bool Prefs::recover_for_read(int rc, int attempt) const {
  return const_cast<Prefs*>(this)->recover(rc, attempt);
}

void Prefs::put(const PrefEntry& entry) {
  std::visit([&](const auto& value) { write(entry.key, value); }, entry.value);
}

std::vector<PrefEntry> Prefs::readable_entries(const fs::path& db_file) {
  const Database db = open_for_reading(db_file);
  return db ? readable_entries(db.get()) : std::vector<PrefEntry>();
}

// The table in rowid order, started again ever further on where a page fails, then each key that
// the index lists and the scan missed, looked up on its own.
std::vector<PrefEntry> Prefs::readable_entries(sqlite3* db) {
  std::map<std::string, PrefEntry> found;
  auto keep = [&](const std::string& key, sqlite3_stmt* statement, int column) {
    auto value = read_value(statement, column);
    if (auto* number = std::get_if<int>(&value)) {
      found.try_emplace(key, PrefEntry{key, *number});
    } else if (auto* text = std::get_if<std::string>(&value)) {
      found.try_emplace(key, PrefEntry{key, std::move(*text)});
    }
  };
  if (const Statement rows = prepare_quietly(db, kScanFrom)) {
    sqlite3_int64 after = 0;
    sqlite3_int64 jump = 1;
    for (int start = 0; start < kMaxScanStarts; ++start) {
      sqlite3_reset(rows.get());
      sqlite3_bind_int64(rows.get(), 1, after);
      int rc;
      bool moved = false;
      while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        after = sqlite3_column_int64(rows.get(), 0);
        keep(column_string(rows.get(), 1), rows.get(), 2);
        moved = true;
      }
      if (rc == SQLITE_DONE) break;
      jump = moved ? 1 : jump * 2;
      if (after > std::numeric_limits<sqlite3_int64>::max() - jump) break;
      after += jump;
    }
  }
  const Statement keys = prepare_quietly(db, kListKeys);
  const Statement one = prepare_quietly(db, kSelect);
  while (keys && one && sqlite3_step(keys.get()) == SQLITE_ROW) {
    const std::string key = column_string(keys.get(), 0);
    if (found.count(key)) continue;
    sqlite3_reset(one.get());
    if (bind_text(one.get(), 1, key) == SQLITE_OK && sqlite3_step(one.get()) == SQLITE_ROW) {
      keep(key, one.get(), 0);
    }
  }
  std::vector<PrefEntry> result;
  for (auto& [key, entry] : found) result.push_back(std::move(entry));
  return result;
}

fs::path Prefs::default_dir() {
  // The XDG rules say a relative value is to be ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && fs::path(data_home).is_absolute()) return fs::path(data_home) / "confetti-drive";
  return home_dir() / ".local" / "share" / "confetti-drive";
}

Prefs::OpenStatus Prefs::connect(const std::string& filename, bool existed, std::string& error) {
  sqlite3* raw = nullptr;
  const int rc =
      sqlite3_open_v2(filename.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (rc != SQLITE_OK) {
    error = describe(raw, rc);
    return is_corruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  }
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Until the file is known to be sound, nothing may write to it, and closing must not checkpoint
  // or delete its WAL: a bad file is kept aside exactly as it was found.
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Before anything is written, so that even the first write is durable.
  OpenStatus status = run("PRAGMA synchronous = FULL", error);
  if (status == OpenStatus::Ok) status = check_integrity(error);
  if (status == OpenStatus::Ok && existed) status = check_holds_store(error);
  if (status == OpenStatus::Ok) status = run(kCreateTable, error);
  if (status == OpenStatus::Ok) status = prepare(select_, kSelect, error);
  if (status == OpenStatus::Ok) status = prepare(upsert_, kUpsert, error);
  if (status == OpenStatus::Ok) status = prepare(list_, kList, error);
  if (status == OpenStatus::Ok) status = configure(filename != ":memory:", error);
  if (status != OpenStatus::Ok) {
    disconnect();
    return status;
  }
  sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenStatus::Ok;
}

Prefs::OpenStatus Prefs::configure(bool durable, std::string& error) {
  sqlite3* db = db_.get();
  // With synchronous = FULL, this is what makes a returned write survive a killed process or a
  // power cut, at the cost of one sync per write.
  if (durable) {
    Statement mode(nullptr, &sqlite3_finalize);
    if (const auto status = prepare(mode, "PRAGMA journal_mode = WAL", error);
        status != OpenStatus::Ok) {
      return status;
    }
    const int rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) {
      error = describe(db, rc);
      return is_corruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
    }
    if (const auto name = column_string(mode.get(), 0); name != "wal") {
      log_warning("prefs: {} cannot use a WAL journal, keeps journal mode {}", label_, name);
    }
    if (const auto status = run(kJournalLimits, error); status != OpenStatus::Ok) return status;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    return OpenStatus::Failed;
  }
  return OpenStatus::Ok;
}

// Runs at open so that damage shows up now, while the file can still be moved aside, and not as
// a failed read in the middle of a level.
Prefs::OpenStatus Prefs::check_integrity(std::string& error) {
  Statement check(nullptr, &sqlite3_finalize);
  if (const auto status = prepare(check, "PRAGMA quick_check", error); status != OpenStatus::Ok) {
    return status;
  }
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) {
    error = describe(db_.get(), rc);
    return is_corruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  }
  if (const auto verdict = column_string(check.get(), 0); verdict != "ok") {
    error = verdict;
    return OpenStatus::Corrupt;
  }
  return OpenStatus::Ok;
}

// A file that SQLite reads as a database without our table (a file cut to nothing, another
// program's database) holds nothing of the player's, but it must not pass for a fresh install.
Prefs::OpenStatus Prefs::check_holds_store(std::string& error) {
  Statement tables(nullptr, &sqlite3_finalize);
  if (const auto status = prepare(tables, kCountTables, error); status != OpenStatus::Ok) {
    return status;
  }
  const int rc = sqlite3_step(tables.get());
  if (rc != SQLITE_ROW) {
    error = describe(db_.get(), rc);
    return is_corruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
  }
  if (sqlite3_column_int(tables.get(), 1) > 0) return OpenStatus::Ok;
  error =
      sqlite3_column_int(tables.get(), 0) == 0 ? "an empty database" : "another program's database";
  return OpenStatus::NoStore;
}

// A statement of ours that does not compile means the file holds somebody else's table.
Prefs::OpenStatus Prefs::prepare(Statement& statement, const char* sql, std::string& error) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
  statement.reset(raw);
  if (rc == SQLITE_OK) return OpenStatus::Ok;
  error = describe(db_.get(), rc);
  const int primary = rc & 0xff;
  return is_corruption(rc) || primary == SQLITE_ERROR ? OpenStatus::Corrupt : OpenStatus::Failed;
}

Prefs::OpenStatus Prefs::run(const char* sql, std::string& error) {
  const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return OpenStatus::Ok;
  error = describe(db_.get(), rc);
  return is_corruption(rc) ? OpenStatus::Corrupt : OpenStatus::Failed;
}

void Prefs::disconnect() {
  select_.reset();
  upsert_.reset();
  list_.reset();
  db_.reset();
}

int Prefs::get_int(std::string_view key) const {
  const auto stored = lookup(key);
  if (!stored) return 0;
  const int* value = std::get_if<int>(&*stored);
  return value ? *value : 0;
}

void Prefs::set_int(std::string_view key, int value) {
  write(key, value);
}

std::string Prefs::get_string(std::string_view key) const {
  auto stored = lookup(key);
  if (!stored) return {};
  std::string* value = std::get_if<std::string>(&*stored);
  return value ? std::move(*value) : std::string();
}

void Prefs::set_string(std::string_view key, std::string_view value) {
  write(key, value);
}

bool Prefs::has_key(std::string_view key) const {
  return lookup(key).has_value();
}

std::vector<PrefEntry> Prefs::entries() const {
  for (int attempt = 0;; ++attempt) {
    sqlite3_stmt* statement = list_.get();
    if (!statement) break;
    std::vector<PrefEntry> result;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      auto value = read_value(statement, 1);
      if (auto* number = std::get_if<int>(&value)) {
        result.push_back({column_string(statement, 0), *number});
      } else if (auto* text = std::get_if<std::string>(&value)) {
        result.push_back({column_string(statement, 0), std::move(*text)});
      }
    }
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE) return result;
    if (!recover_for_read(rc, attempt)) break;
  }
  report_failure("list the keys");
  return {};
}

std::optional<Prefs::Stored> Prefs::lookup(std::string_view key) const {
  for (int attempt = 0;; ++attempt) {
    sqlite3_stmt* statement = select_.get();
    if (!statement || bind_text(statement, 1, key) != SQLITE_OK) break;
    std::optional<Stored> result;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) result = read_value(statement, 0);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return result;
    if (!recover_for_read(rc, attempt)) break;
  }
  report_failure(fmt::format("read \"{}\"", key));
  return std::nullopt;
}

// Anything that is neither an int nor a text (a file edited by hand) reads as the default, and a
// number beyond 32 bits is clamped, so no stored value can overflow a reader.
Prefs::Stored Prefs::read_value(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<int>(
          std::clamp<sqlite3_int64>(sqlite3_column_int64(statement, column), INT_MIN, INT_MAX));
    case SQLITE_TEXT:
      return column_string(statement, column);
    default:
      return std::monostate{};
  }
}

bool Prefs::transaction(const std::function<void()>& writes) {
  if (transaction_depth_ > 0) {
    ++transaction_depth_;
    try {
      writes();
    } catch (...) {
      --transaction_depth_;
      transaction_failed_ = true;
      throw;
    }
    --transaction_depth_;
    return !transaction_failed_;
  }
  if (!db_) {
    log_error("prefs: cannot store the writes made together in {}: the store is not open", label_);
    return false;
  }
  // A commit that the disk refused or that found damage is made again once the store has
  // recovered, as a single write is; nothing of the failed try was kept.
  int rc = SQLITE_OK;
  for (int attempt = 0; (rc = try_transaction(writes)) != SQLITE_OK; ++attempt) {
    if (rc == kFailedInside || !recover(rc, attempt)) break;
  }
  if (rc == SQLITE_OK) return true;
  log_error("prefs: none of the writes made together were stored in {}{}{}", label_,
            rc == kFailedInside ? "" : ": ", rc == kFailedInside ? "" : sqlite3_errstr(rc));
  return false;
}

int Prefs::try_transaction(const std::function<void()>& writes) {
  // IMMEDIATE takes the write lock now, so the commit cannot fail for a lock another copy of the
  // game took in between.
  if (const int rc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      rc != SQLITE_OK) {
    return rc;
  }
  transaction_depth_ = 1;
  transaction_failed_ = false;
  try {
    writes();
  } catch (...) {
    end_transaction(false);
    log_error("prefs: none of the writes made together were stored in {}", label_);
    throw;
  }
  return end_transaction(!transaction_failed_);
}

int Prefs::end_transaction(bool commit) {
  const int inside = transaction_rc_ != SQLITE_OK ? transaction_rc_ : kFailedInside;
  transaction_depth_ = 0;
  transaction_failed_ = false;
  transaction_rc_ = SQLITE_OK;
  const int rc = commit ? sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) : inside;
  if (rc == SQLITE_OK) store_committed();
  // A failed COMMIT may have rolled back already; then there is nothing left to undo.
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_.get())) {
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

void Prefs::write(std::string_view key, const std::variant<int, std::string_view>& value) {
  int rc = SQLITE_MISUSE;
  for (int attempt = 0;; ++attempt) {
    sqlite3_stmt* statement = upsert_.get();
    if (!statement) break;
    rc = bind_text(statement, 1, key);
    if (rc == SQLITE_OK) {
      if (const int* number = std::get_if<int>(&value)) {
        rc = sqlite3_bind_int(statement, 2, *number);
      } else {
        rc = bind_text(statement, 2, std::get<std::string_view>(value));
      }
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
      if (transaction_depth_ == 0) store_committed();
      return;
    }
    if (!recover(rc, attempt)) break;
  }
  fail_write(key, rc);
}

// Inside a transaction, one lost write undoes the others with it.
void Prefs::fail_write(std::string_view key, int rc) {
  report_failure(fmt::format("write \"{}\"", key));
  if (transaction_depth_ == 0) return;
  transaction_failed_ = true;
  // The first cause decides whether the whole transaction may be tried again.
  if (transaction_rc_ == SQLITE_OK) transaction_rc_ = rc;
}

void Prefs::report_failure(std::string_view action) const {
  const char* reason = db_ ? sqlite3_errmsg(db_.get()) : "the store is not open";
  log_error("prefs: cannot {} in {}: {}", action, label_, reason);
}

}  // namespace engine
