#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <limits>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace eng {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr int kIntType = 1, kFloatType = 2, kStringType = 3;

// Codes that say the file's contents cannot be trusted; every other code is about reaching the
// file and leaves it alone.
bool isDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string columnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

std::optional<PrefsValue> readValue(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) return std::nullopt;
  int storage = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int64(row, 1)) {
    case kIntType: {
      sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (storage != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) return std::nullopt;
      return PrefsValue{static_cast<int>(value)};
    }
    case kFloatType:
      // SQLite keeps a NaN as NULL.
      if (storage == SQLITE_NULL) return PrefsValue{std::numeric_limits<float>::quiet_NaN()};
      if (storage != SQLITE_FLOAT) return std::nullopt;
      return PrefsValue{static_cast<float>(sqlite3_column_double(row, 2))};
    case kStringType:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return PrefsValue{columnText(row, 2)};
  }
  return std::nullopt;
}

void bindValue(sqlite3_stmt* statement, const PrefsValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    sqlite3_bind_int(statement, 2, kIntType);
    sqlite3_bind_int(statement, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    sqlite3_bind_int(statement, 2, kFloatType);
    sqlite3_bind_double(statement, 3, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_int(statement, 2, kStringType);
    sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
}

// A path as the file part of an SQLite URI: '?', '#' and '%' would end or escape it.
std::string uriPath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (c == '?' || c == '#' || c == '%' || c < 0x20) {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// SQLite's check reports several lines; the log keeps one line per event.
std::string oneLine(std::string text) {
  constexpr size_t kLongest = 200;
  std::replace(text.begin(), text.end(), '\n', ' ');
  if (text.size() > kLongest) text.resize(kLongest);
  return text;
}

}  // namespace

void PrefsDatabase::Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}
void PrefsDatabase::Closer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

PrefsDatabase::PrefsDatabase(const std::string& path, Mode mode) : path_(path), mode_(mode) {
  sqlite3* db = nullptr;
  int code;
  if (mode == Mode::Writable) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  } else {
    // Immutable: a folder that refuses writes cannot hold the -shm file a WAL reader needs.
    std::string uri = "file:" + uriPath(path) + "?immutable=1";
    code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  }
  db_.reset(db);
  check(code, "open");
  sqlite3_extended_result_codes(db, 1);
}

// The checkpointer's connection closes first, so that the store's own, the last, empties the journal.
PrefsDatabase::~PrefsDatabase() {
  checkpointer_.reset();
}

void PrefsDatabase::load(PrefsValues& values) {
  if (readOnly()) {
    checkIntegrity();
    loadRows(values);
    return;
  }
  configure();
  std::vector<long long> unreadable = loadRows(values);
  prepareWrites();
  if (!unreadable.empty()) setRowsAside(unreadable);
}

void PrefsDatabase::prepareForWrites() {
  if (readOnly()) throw Failure("opened read-only", false);
  configure();
  prepareWrites();
}

void PrefsDatabase::prepareWrites() {
  begin_ = prepare("BEGIN IMMEDIATE");
  commit_ = prepare("COMMIT");
  rollback_ = prepare("ROLLBACK");
  upsert_ = prepare(
      "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
      " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
  remove_ = prepare("DELETE FROM prefs WHERE key = ?1");
  clear_ = prepare("DELETE FROM prefs");
}

void PrefsDatabase::configure() {
  checkIntegrity();
  // WAL with synchronous=NORMAL: a commit survives the process being killed.
  Statement journal = prepare("PRAGMA journal_mode=WAL");
  check(sqlite3_step(journal.get()), "journal mode");
  std::string mode = columnText(journal.get(), 0);
  if (mode != "wal") log::warn("prefs: " + path_ + " keeps journal mode " + mode);
  check(sqlite3_exec(db_.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), "synchronous");
  // In place of SQLite's own checkpoint inside the commit that fills the journal: checkpointIfDue().
  sqlite3_wal_hook(
      db_.get(),
      [](void* self, sqlite3*, const char*, int pages) {
        static_cast<PrefsDatabase*>(self)->journalPages_ = pages;
        return SQLITE_OK;
      },
      this);
  check(sqlite3_exec(db_.get(), kSchema, nullptr, nullptr, nullptr), "create table");
}

// Before anything writes, so that a damaged file is set aside exactly as it was found.
void PrefsDatabase::checkIntegrity() {
  Statement quickCheck = prepare("PRAGMA quick_check");
  check(sqlite3_step(quickCheck.get()), "quick check");
  std::string verdict = columnText(quickCheck.get(), 0);
  if (verdict != "ok") throw Failure("quick check: " + oneLine(verdict), true);
}

// One unreadable row costs that row only; the rest of the farm is read.
std::vector<long long> PrefsDatabase::loadRows(PrefsValues& values) {
  // Failing to prepare means a prefs table of another shape.
  Statement select = prepare("SELECT key, type, value, rowid FROM prefs", true);
  std::vector<long long> unreadable;
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    // The type first: reading a blob key as text would convert it.
    bool textKey = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
    std::string key = columnText(select.get(), 0);
    std::optional<PrefsValue> value = readValue(select.get());
    if (!textKey || !value) {
      log::error("prefs: skipped unreadable row \"" + oneLine(key) + "\" of " + path_);
      unreadable.push_back(sqlite3_column_int64(select.get(), 3));
      continue;
    }
    values.insert_or_assign(std::move(key), std::move(*value));
  }
  check(code, "read rows");
  return unreadable;
}

// Out of the way of the game's own writes, kept as they were found.
void PrefsDatabase::setRowsAside(const std::vector<long long>& rows) {
  constexpr const char* kAsideSchema =
      "CREATE TABLE IF NOT EXISTS prefs_aside(key, type, value, found TEXT NOT NULL)";
  check(sqlite3_exec(db_.get(), kAsideSchema, nullptr, nullptr, nullptr), "create prefs_aside");
  Statement copy = prepare(
      "INSERT INTO prefs_aside(key, type, value, found) SELECT key, type, value, ?2 FROM prefs WHERE rowid = "
      "?1");
  Statement drop = prepare("DELETE FROM prefs WHERE rowid = ?1");
  std::string found = formatSystemLocalTime("%Y-%m-%d %H:%M:%S");
  bool moved = step(begin_.get());
  for (long long row : rows) {
    if (!moved) break;
    sqlite3_bind_int64(copy.get(), 1, row);
    sqlite3_bind_text(copy.get(), 2, found.data(), static_cast<int>(found.size()), SQLITE_STATIC);
    sqlite3_bind_int64(drop.get(), 1, row);
    moved = step(copy.get()) && step(drop.get());
  }
  moved = moved && step(commit_.get());
  if (!moved) {
    if (sqlite3_get_autocommit(db_.get()) == 0) step(rollback_.get());
    log::error("prefs: cannot set unreadable rows aside in " + path_ + ": " + lastError_);
  }
}

PrefsDatabase::Statement PrefsDatabase::prepare(const char* sql, bool errorMeansDamage) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  Statement owned(statement);
  check(code, sql, errorMeansDamage);
  return owned;
}

void PrefsDatabase::check(int code, std::string_view what, bool errorMeansDamage) {
  if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return;
  const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
  throw Failure(std::string(what) + ": " + message, errorMeansDamage || isDamage(code));
}

bool PrefsDatabase::step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
  if (!ok) lastError_ = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement);
  return ok;
}

bool PrefsDatabase::write(const PrefsBatch& batch) {
  if (readOnly()) return false;
  bool written = step(begin_.get()) && writeChanges(batch) && step(commit_.get());
  if (!written) {
    std::string reason = lastError_;
    if (sqlite3_get_autocommit(db_.get()) == 0) step(rollback_.get());
    // A full disk fails every frame; one line until it works again is enough.
    if (!lastWriteFailed_) log::error("prefs: cannot commit to " + path_ + ": " + reason);
  }
  lastWriteFailed_ = !written;
  return written;
}

bool PrefsDatabase::writeChanges(const PrefsBatch& batch) {
  if (batch.clearFirst && !step(clear_.get())) return false;
  for (size_t i = 0; i < batch.size(); ++i) {
    std::string_view key = batch.key(i);
    const std::optional<PrefsValue>& held = batch.values[i];
    sqlite3_stmt* statement = held ? upsert_.get() : remove_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (held) bindValue(statement, *held);
    if (!step(statement)) return false;
  }
  return true;
}

void PrefsDatabase::checkpointIfDue() {
  // SQLite's own threshold; past four times that, copies running beside the writer fall behind.
  constexpr int kPages = 1000, kMostPages = 4 * kPages;
  if (readOnly() || lastWriteFailed_ || journalPages_ < kPages) return;
  if (!checkpointer_) checkpointer_ = std::make_unique<PrefsCheckpointer>(path_);
  bool asked = journalPages_ < kMostPages ? checkpointer_->request() : checkpointer_->requestAndWait();
  // Without a connection of its own, the writer's does it.
  if (!asked) sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  journalPages_ = 0;  // the next commit reports the journal's size again
}

std::string PrefsDatabase::setAside() {
  checkpointer_.reset();
  std::string base = path_ + ".damaged-" + formatSystemLocalTime("%Y%m%d-%H%M%S");
  std::string aside = base;
  std::error_code ec;
  // Two damaged stores within one second must not overwrite each other.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(path_, aside, ec);
  if (ec) return "";
  for (const char* suffix : {"-wal", "-shm"}) {
    if (std::filesystem::exists(path_ + suffix, ec))
      std::filesystem::rename(path_ + suffix, aside + suffix, ec);
  }
  return aside;
}

}  // namespace eng
