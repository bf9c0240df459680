#include "platform/prefs/Prefs.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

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
// Long enough to ride out a checkpoint by a second copy of the game, short enough not to hang it.
constexpr int kBusyTimeoutMs = 1000;
// SQLite's own side files, which must travel with the database they belong to.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
constexpr int kMaxAsideNames = 1000;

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
  std::error_code ec;
  const fs::path path = fs::absolute(db_file, ec);
  if (ec) {
    return open_fallback(fmt::format("cannot resolve {}: {}", db_file.string(), ec.message()));
  }
  fs::create_directories(path.parent_path(), ec);
  if (ec) {
    return open_fallback(
        fmt::format("cannot create {}: {}", path.parent_path().string(), ec.message()));
  }
  const bool existed = fs::exists(path, ec);
  auto prefs = std::unique_ptr<Prefs>(new Prefs());
  prefs->label_ = path.string();
  std::string error;
  const OpenStatus status = prefs->connect(path.string(), error);
  if (status == OpenStatus::Failed) {
    return open_fallback(fmt::format("cannot open {}: {}", path.string(), error));
  }
  if (status == OpenStatus::Ok) {
    if (!existed) sync_directory(path.parent_path());
    return prefs;
  }
  prefs->disconnect();
  const fs::path aside = move_aside(path, ec);
  if (ec) {
    return open_fallback(fmt::format("{} is unreadable ({}) and cannot be moved aside: {}",
                                     path.string(), error, ec.message()));
  }
  std::string fresh_error;
  if (prefs->connect(path.string(), fresh_error) != OpenStatus::Ok) {
    return open_fallback(fmt::format("{} was unreadable ({}), moved to {}; a fresh store: {}",
                                     path.string(), error, aside.string(), fresh_error));
  }
  sync_directory(path.parent_path());
  log_error("prefs: {} was unreadable ({}); moved it to {} and started from defaults",
            path.string(), error, aside.string());
  return prefs;
}

std::unique_ptr<Prefs> Prefs::open_memory() {
  auto prefs = std::unique_ptr<Prefs>(new Prefs());
  prefs->label_ = "the in-memory store";
  std::string error;
  if (prefs->connect(":memory:", error) != OpenStatus::Ok) {
    log_error("prefs: cannot open an in-memory store: {}", error);
    prefs->disconnect();
  }
  return prefs;
}

std::unique_ptr<Prefs> Prefs::open_fallback(std::string_view reason) {
  log_error("prefs: {}; settings of this run will not be saved", reason);
  return open_memory();
}

fs::path Prefs::default_dir() {
  // The XDG rules say a relative value is to be ignored.
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && fs::path(data_home).is_absolute()) return fs::path(data_home) / "confetti-drive";
  return home_dir() / ".local" / "share" / "confetti-drive";
}

Prefs::OpenStatus Prefs::connect(const std::string& filename, std::string& error) {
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
  std::vector<PrefEntry> result;
  sqlite3_stmt* statement = list_.get();
  if (!statement) {
    report_failure("list the keys");
    return result;
  }
  sqlite3_reset(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    auto value = read_value(statement, 1);
    if (auto* number = std::get_if<int>(&value)) {
      result.push_back({column_string(statement, 0), *number});
    } else if (auto* text = std::get_if<std::string>(&value)) {
      result.push_back({column_string(statement, 0), std::move(*text)});
    }
  }
  if (rc != SQLITE_DONE) report_failure("list the keys");
  sqlite3_reset(statement);
  return result;
}

std::optional<Prefs::Stored> Prefs::lookup(std::string_view key) const {
  sqlite3_stmt* statement = select_.get();
  if (!statement) {
    report_failure(fmt::format("read \"{}\"", key));
    return std::nullopt;
  }
  sqlite3_reset(statement);
  if (bind_text(statement, 1, key) != SQLITE_OK) {
    report_failure(fmt::format("read \"{}\"", key));
    return std::nullopt;
  }
  std::optional<Stored> result;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    result = read_value(statement, 0);
  } else if (rc != SQLITE_DONE) {
    report_failure(fmt::format("read \"{}\"", key));
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result;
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
  // IMMEDIATE takes the write lock now, so the commit cannot fail for a lock another copy of the
  // game took in between.
  if (!db_ || sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    report_failure("begin a transaction");
    return false;
  }
  transaction_depth_ = 1;
  transaction_failed_ = false;
  try {
    writes();
  } catch (...) {
    transaction_failed_ = true;
    finish_transaction();
    throw;
  }
  return finish_transaction();
}

bool Prefs::finish_transaction() {
  transaction_depth_ = 0;
  if (!transaction_failed_ &&
      sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    store_committed();
    return true;
  }
  if (!transaction_failed_) report_failure("commit");
  // A failed COMMIT may have rolled back already; then there is nothing left to undo.
  if (!sqlite3_get_autocommit(db_.get()))
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  log_error("prefs: none of the writes made together were stored in {}", label_);
  transaction_failed_ = false;
  return false;
}

void Prefs::write(std::string_view key, const std::variant<int, std::string_view>& value) {
  sqlite3_stmt* statement = upsert_.get();
  if (!statement) {
    fail_write(key);
    return;
  }
  sqlite3_reset(statement);
  int rc = bind_text(statement, 1, key);
  if (rc == SQLITE_OK) {
    if (const int* number = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int(statement, 2, *number);
    } else {
      rc = bind_text(statement, 2, std::get<std::string_view>(value));
    }
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    fail_write(key);
  } else if (transaction_depth_ == 0) {
    store_committed();
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

// Inside a transaction, one lost write undoes the others with it.
void Prefs::fail_write(std::string_view key) {
  report_failure(fmt::format("write \"{}\"", key));
  if (transaction_depth_ > 0) transaction_failed_ = true;
}

void Prefs::report_failure(std::string_view action) const {
  const char* reason = db_ ? sqlite3_errmsg(db_.get()) : "the store is not open";
  log_error("prefs: cannot {} in {}: {}", action, label_, reason);
}

}  // namespace engine
