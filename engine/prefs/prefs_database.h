// The SQLite file behind Prefs: opens and checks it, reads every row, writes batches of changes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/string_hash.h"
#include "engine/prefs/prefs_checkpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// A stored value; the file keeps its type as a code beside it (1 int, 2 float, 3 string).
using PrefsValue = std::variant<int, float, std::string>;

using PrefsValues = std::unordered_map<std::string, PrefsValue, StringHash, std::equal_to<>>;

// The changes of one commit as they stood then: a deleteAll first when clearFirst, then each changed
// key with its value, or with none for a key deleted. Copies, so that the game may go on changing
// the store while a batch is written; the keys lie end to end in one buffer.
struct PrefsBatch {
  bool clearFirst = false;
  size_t cleared = 0;  // keys the deleteAll removed
  std::vector<std::optional<PrefsValue>> values;

  size_t size() const { return values.size(); }
  std::string_view key(size_t i) const {
    size_t begin = i == 0 ? 0 : keyEnds_[i - 1];
    return std::string_view(keyText_).substr(begin, keyEnds_[i] - begin);
  }
  void add(std::string_view key, const std::optional<PrefsValue>& value) {
    keyText_ += key;
    keyEnds_.push_back(keyText_.size());
    values.push_back(value);
  }
  void reserve(size_t keys) {
    keyEnds_.reserve(keys);
    values.reserve(keys);
  }
  // Keeps the buffers for the next batch.
  void clear() {
    clearFirst = false;
    cleared = 0;
    keyText_.clear();
    keyEnds_.clear();
    values.clear();
  }

 private:
  std::string keyText_;
  std::vector<size_t> keyEnds_;
};

class PrefsDatabase {
 public:
  // Why a file cannot hold the store. A damaged file (not a database, failing its check, rows that
  // cannot be read) may be set aside; any other failure (permissions, disk) leaves the file alone.
  struct Failure : std::runtime_error {
    Failure(const std::string& what, bool isDamage) : std::runtime_error(what), damaged(isDamage) {}
    bool damaged;
  };

  // Writable opens or creates the file (and its folder); ReadOnly only reads a file that exists,
  // for a disk or folder that refuses writes. Throws Failure.
  enum class Mode { Writable, ReadOnly };
  explicit PrefsDatabase(const std::string& path, Mode mode = Mode::Writable);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Switches to WAL, checks the file and reads every row into values. A row that cannot be read
  // is skipped and logged; a writable store moves it to the table prefs_aside for inspection.
  // Throws Failure.
  void load(PrefsValues& values);
  // Makes a file opened Writable ready for write() without reading it again. Throws Failure.
  void prepareForWrites();
  bool readOnly() const { return mode_ == Mode::ReadOnly; }

  // The batch in one transaction. False, with nothing written, on failure and always for a
  // read-only store.
  bool write(const PrefsBatch& batch);

  // Has the journal (-wal) copied into the file once it has grown past about four megabytes, by
  // a checkpointer on its own connection while the writer goes on. The writer calls it after each
  // batch. Only a journal that outgrows the copies (batches back to back) waits for one here.
  void checkpointIfDue();

  // Renames the file and its -wal and -shm to path + ".damaged-YYYYMMDD-HHMMSS" while the
  // connection still holds them, so that closing it cannot delete the journal. Returns the new
  // name, or "" when the file could not be moved. Only destruction may follow.
  std::string setAside();

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };
  using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

  void configure();
  void checkIntegrity();
  void prepareWrites();
  // Returns the row ids of the rows that could not be read.
  std::vector<long long> loadRows(PrefsValues& values);
  void setRowsAside(const std::vector<long long>& rows);
  Statement prepare(const char* sql, bool errorMeansDamage = false);
  // Throws Failure unless code reports success.
  void check(int code, std::string_view what, bool errorMeansDamage = false);
  bool step(sqlite3_stmt* statement);
  bool writeChanges(const PrefsBatch& batch);

  std::string path_;
  Mode mode_;
  std::unique_ptr<sqlite3, Closer> db_;
  Statement begin_, commit_, rollback_, upsert_, remove_, clear_;
  std::string lastError_;
  bool lastWriteFailed_ = false;
  int journalPages_ = 0;                             // in the journal after the last commit
  std::unique_ptr<PrefsCheckpointer> checkpointer_;  // made when first needed
};

}  // namespace eng
