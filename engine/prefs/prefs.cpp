#include "engine/prefs/prefs.h"

#include <atomic>
#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_writer.h"

namespace eng {

static_assert(sizeof(int) == 4 && sizeof(float) == 4, "the store keeps 32-bit ints and floats");

namespace {

// Bitwise for floats, so that writing -0 over 0 or a NaN over a NaN is seen for what it is.
bool sameValue(const PrefsValue& a, const PrefsValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* x = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

struct Prefs::Impl {
  // A key's value, or none for a key deleted. Entries are erased only by deleteAll, so that the
  // place a Key remembers stays valid.
  struct Entry {
    std::optional<PrefsValue> value;
    bool dirty = false;
  };
  using Entries = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;

  std::string path;
  Entries values;
  // The entries changed since the last commit; map nodes stay where they are until erased, and
  // deleteAll, which erases them, empties this list too.
  std::vector<Entries::value_type*> dirty;
  // Taken afresh whenever entries are erased: the places Keys remember are stale then. Never the
  // same twice in a process, so that a store made where an old one was cannot take its places.
  std::uint64_t epoch = newEpoch();

  static std::uint64_t newEpoch() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
  }
  bool clearPending = false;
  size_t clearedCount = 0;  // keys a pending deleteAll removed
  std::unique_ptr<PrefsDatabase> database;
  bool lost = false;          // the file could not be opened at all
  bool commitFailed = false;  // the last write did not reach the file
  int commitsUntilRetry = 0;  // read-only: commits left before trying to write again
  PrefsBatch spare;           // an emptied batch, whose buffers the next commit reuses
  PrefsWriter writer;         // declared after database: stops before it closes

  void open();
  bool openReadOnly(const std::string& reason);
  void retryWritable();
  void startFresh(std::unique_ptr<PrefsDatabase> damaged, const std::string& reason);
  std::optional<PrefsDatabase::Failure> openInto(std::unique_ptr<PrefsDatabase>& database);
  void adopt(PrefsValues loaded);
  const PrefsValue* find(std::string_view key) const;
  Entries::value_type& place(const Key& key);
  template <typename T>
  T get(std::string_view key, T fallback) const;
  void set(std::string_view key, PrefsValue value);
  void set(Entries::value_type& entry, PrefsValue value);
  void markDirty(Entries::value_type& entry);
  void forgetChanges();
  void handOver();
  void takeBack();
};

namespace {
// About two seconds of frames between attempts to write to a read-only store.
constexpr int kCommitsBetweenRetries = 120;
}  // namespace

std::optional<PrefsDatabase::Failure> Prefs::Impl::openInto(std::unique_ptr<PrefsDatabase>& database) {
  try {
    database = std::make_unique<PrefsDatabase>(path);
    PrefsValues loaded;
    database->load(loaded);
    adopt(std::move(loaded));
    return std::nullopt;
  } catch (const PrefsDatabase::Failure& failure) {
    values.clear();
    return failure;
  }
}

void Prefs::Impl::open() {
  std::unique_ptr<PrefsDatabase> opened;
  std::optional<PrefsDatabase::Failure> failure = openInto(opened);
  if (!failure) {
    database = std::move(opened);
  } else if (failure->damaged && opened) {
    startFresh(std::move(opened), failure->what());
  } else if (!openReadOnly(failure->what())) {
    lost = true;
    log::error("prefs: cannot open " + path + " (" + failure->what() + "); keeping settings in memory");
  }
}

// The saved farm is still the player's: show it, and keep trying to write.
bool Prefs::Impl::openReadOnly(const std::string& reason) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  try {
    auto reader = std::make_unique<PrefsDatabase>(path, PrefsDatabase::Mode::ReadOnly);
    PrefsValues loaded;
    reader->load(loaded);
    adopt(std::move(loaded));
    database = std::move(reader);
  } catch (const PrefsDatabase::Failure&) {
    values.clear();
    return false;
  }
  commitFailed = true;
  commitsUntilRetry = kCommitsBetweenRetries;
  log::error("prefs: cannot write " + path + " (" + reason +
             "); read it, changes are kept until it can be written");
  return true;
}

void Prefs::Impl::retryWritable() {
  if (--commitsUntilRetry > 0) return;
  commitsUntilRetry = kCommitsBetweenRetries;
  try {
    auto writer = std::make_unique<PrefsDatabase>(path);
    writer->prepareForWrites();
    database = std::move(writer);
    log::info("prefs: " + path + " can be written again");
  } catch (const PrefsDatabase::Failure&) {
  }
}

// The damaged file is kept for whoever wants to look at it; the player goes on with a fresh store.
void Prefs::Impl::startFresh(std::unique_ptr<PrefsDatabase> damaged, const std::string& reason) {
  std::string aside = damaged->setAside();
  damaged.reset();  // its connection closes before the fresh file exists
  if (aside.empty()) {
    lost = true;
    log::error("prefs: damaged store " + path + " (" + reason +
               ") cannot be set aside; keeping settings in memory");
    return;
  }
  log::error("prefs: damaged store " + path + " (" + reason + ") set aside as " + aside +
             "; starting a fresh store");
  std::unique_ptr<PrefsDatabase> fresh;
  if (std::optional<PrefsDatabase::Failure> failure = openInto(fresh)) {
    lost = true;
    log::error("prefs: cannot start a fresh store at " + path + " (" + failure->what() +
               "); keeping settings in memory");
    return;
  }
  database = std::move(fresh);
}

void Prefs::Impl::adopt(PrefsValues loaded) {
  values.reserve(loaded.size());
  while (!loaded.empty()) {
    auto row = loaded.extract(loaded.begin());
    values.emplace(std::move(row.key()), Entry{std::move(row.mapped())});
  }
}

const PrefsValue* Prefs::Impl::find(std::string_view key) const {
  auto found = values.find(key);
  return found == values.end() || !found->second.value ? nullptr : &*found->second.value;
}

template <typename T>
T Prefs::Impl::get(std::string_view key, T fallback) const {
  const PrefsValue* held = find(key);
  const T* value = held ? std::get_if<T>(held) : nullptr;
  return value ? *value : fallback;
}

void Prefs::Impl::set(std::string_view key, PrefsValue value) {
  auto found = values.find(key);
  if (found == values.end()) {
    found = values.emplace(std::string(key), Entry{std::move(value)}).first;
    markDirty(*found);
    return;
  }
  set(*found, std::move(value));
}

void Prefs::Impl::set(Entries::value_type& entry, PrefsValue value) {
  if (entry.second.value && sameValue(*entry.second.value, value)) return;
  entry.second.value = std::move(value);
  markDirty(entry);
}

// The key's entry, made without a value when the store has none.
Prefs::Impl::Entries::value_type& Prefs::Impl::place(const Key& key) {
  if (key.store_ == this && key.epoch_ == epoch) return *static_cast<Entries::value_type*>(key.entry_);
  auto found = values.find(key.name());
  if (found == values.end()) found = values.emplace(key.name(), Entry{}).first;
  key.store_ = this;
  key.entry_ = &*found;
  key.epoch_ = epoch;
  return *found;
}

void Prefs::Impl::markDirty(Entries::value_type& entry) {
  if (entry.second.dirty) return;
  entry.second.dirty = true;
  dirty.push_back(&entry);
}

Prefs::Prefs(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->path = path;
  if (!path.empty()) impl_->open();
}

Prefs::~Prefs() {
  if (impl_) flush();
}

Prefs::Prefs(Prefs&&) noexcept = default;
Prefs& Prefs::operator=(Prefs&& other) noexcept {
  if (this != &other) {
    if (impl_) flush();
    impl_ = std::move(other.impl_);
  }
  return *this;
}

int Prefs::getInt(std::string_view key, int fallback) const {
  return impl_->get(key, fallback);
}
float Prefs::getFloat(std::string_view key, float fallback) const {
  return impl_->get(key, fallback);
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) const {
  const PrefsValue* held = impl_->find(key);
  const std::string* value = held ? std::get_if<std::string>(held) : nullptr;
  return value ? *value : std::string(fallback);
}

void Prefs::setInt(std::string_view key, int value) {
  impl_->set(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
  impl_->set(key, value);
}
void Prefs::setString(std::string_view key, std::string_view value) {
  impl_->set(key, std::string(value));
}
void Prefs::setInt(const Key& key, int value) {
  impl_->set(impl_->place(key), value);
}
void Prefs::setString(const Key& key, std::string_view value) {
  impl_->set(impl_->place(key), std::string(value));
}

bool Prefs::hasKey(std::string_view key) const {
  return impl_->find(key) != nullptr;
}

std::string Prefs::describe(std::string_view key) const {
  const PrefsValue* held = impl_->find(key);
  if (!held) return "";
  if (auto* text = std::get_if<std::string>(held)) return *text;
  char buf[32];
  auto [end, ec] = std::visit(
      [&](auto v) {
        if constexpr (std::is_same_v<decltype(v), std::string>)
          return std::to_chars_result{buf, {}};
        else
          return std::to_chars(buf, buf + sizeof buf, v);
      },
      *held);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

void Prefs::deleteKey(std::string_view key) {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end() || !found->second.value) return;
  found->second.value.reset();
  impl_->markDirty(*found);
}

void Prefs::deleteAll() {
  Impl& s = *impl_;
  for (const auto& [key, entry] : s.values)
    if (entry.value || entry.dirty) ++s.clearedCount;  // a key held, or a delete not yet committed
  s.values.clear();
  s.epoch = Impl::newEpoch();
  s.dirty.clear();
  s.clearPending = true;
}

void Prefs::Impl::forgetChanges() {
  for (Entries::value_type* entry : dirty) entry->second.dirty = false;
  dirty.clear();
  clearPending = false;
  clearedCount = 0;
}

// Copies the changed keys and their values; the game goes on with the store while they are written.
void Prefs::Impl::handOver() {
  PrefsBatch batch = std::move(spare);
  batch.clear();
  batch.clearFirst = clearPending;
  batch.cleared = clearedCount;
  batch.reserve(dirty.size());
  for (const Entries::value_type* entry : dirty) batch.add(entry->first, entry->second.value);
  forgetChanges();
  writer.start(*database, std::move(batch));
}

// Waits for the batch in flight. One that failed is pending again: its keys are written as they
// are now, together with whatever changed since.
void Prefs::Impl::takeBack() {
  std::optional<PrefsWriter::Outcome> outcome = writer.finish();
  if (!outcome) return;
  commitFailed = !outcome->written;
  PrefsBatch& batch = outcome->batch;
  if (!outcome->written) {
    for (size_t i = 0; i < batch.size(); ++i) {
      // A key gone since was emptied by deleteAll: writing its delete again does no harm.
      auto found = values.find(batch.key(i));
      if (found == values.end()) found = values.emplace(std::string(batch.key(i)), Entry{}).first;
      markDirty(*found);
    }
    clearPending = clearPending || batch.clearFirst;
    clearedCount += batch.cleared;
  }
  spare = std::move(batch);
}

void Prefs::commit() {
  Impl& s = *impl_;
  s.takeBack();
  if (s.dirty.empty() && !s.clearPending) return;
  if (s.database && s.database->readOnly()) s.retryWritable();
  if (s.database && !s.database->readOnly()) return s.handOver();
  // A read-only file keeps the changes waiting; a store without a file forgets them.
  s.commitFailed = s.database != nullptr;
  if (!s.commitFailed) s.forgetChanges();
}

void Prefs::flush() {
  commit();
  impl_->takeBack();
}

size_t Prefs::dirtyCount() const {
  return impl_->dirty.size() + impl_->clearedCount;
}

bool Prefs::canSave() const {
  return !impl_->lost && !impl_->commitFailed && !(impl_->database && impl_->database->readOnly());
}

std::vector<std::string> Prefs::keysWithPrefix(std::string_view prefix) const {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : impl_->values)
    if (entry.value && key.starts_with(prefix)) keys.push_back(key);
  return keys;
}

}  // namespace eng
