#include "engine/prefs/prefs.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <type_traits>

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
  std::string path;
  PrefsValues values;
  PrefsKeys dirty;
  bool clearPending = false;
  size_t clearedCount = 0;  // keys a pending deleteAll removed
  std::unique_ptr<PrefsDatabase> database;
  bool lost = false;                       // the file could not be opened at all
  bool commitFailed = false;               // the last write did not reach the file
  int commitsUntilRetry = 0;               // read-only: commits left before trying to write again
  PrefsBatch spare;                        // an emptied batch, whose key set the next commit reuses
  PrefsWriter writer;                      // declared after database: stops before it closes

  void open();
  bool openReadOnly(const std::string& reason);
  void retryWritable();
  void startFresh(std::unique_ptr<PrefsDatabase> damaged, const std::string& reason);
  std::optional<PrefsDatabase::Failure> openInto(std::unique_ptr<PrefsDatabase>& database);
  template <typename T>
  T get(std::string_view key, T fallback) const;
  void set(std::string_view key, PrefsValue value);
  void markDirty(std::string_view key);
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
    database->load(values);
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
    reader->load(values);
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

template <typename T>
T Prefs::Impl::get(std::string_view key, T fallback) const {
  auto found = values.find(key);
  if (found == values.end()) return fallback;
  const T* value = std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

void Prefs::Impl::set(std::string_view key, PrefsValue value) {
  auto found = values.find(key);
  if (found == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else if (!sameValue(found->second, value)) {
    found->second = std::move(value);
  } else {
    return;
  }
  markDirty(key);
}

void Prefs::Impl::markDirty(std::string_view key) {
  if (dirty.find(key) == dirty.end()) dirty.emplace(key);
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
  auto found = impl_->values.find(key);
  const std::string* value =
      found == impl_->values.end() ? nullptr : std::get_if<std::string>(&found->second);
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

bool Prefs::hasKey(std::string_view key) const {
  return impl_->values.find(key) != impl_->values.end();
}

std::string Prefs::describe(std::string_view key) const {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return "";
  if (auto* text = std::get_if<std::string>(&found->second)) return *text;
  char buf[32];
  auto [end, ec] = std::visit(
      [&](auto v) {
        if constexpr (std::is_same_v<decltype(v), std::string>)
          return std::to_chars_result{buf, {}};
        else
          return std::to_chars(buf, buf + sizeof buf, v);
      },
      found->second);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

void Prefs::deleteKey(std::string_view key) {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return;
  impl_->values.erase(found);
  impl_->markDirty(key);
}

void Prefs::deleteAll() {
  Impl& s = *impl_;
  for (const std::string& key : s.dirty) {
    if (s.values.find(key) == s.values.end()) ++s.clearedCount;  // deleted already, not yet committed
  }
  s.clearedCount += s.values.size();
  s.values.clear();
  s.dirty.clear();
  s.clearPending = true;
}

// Copies the values of the changed keys; the key set itself changes hands.
void Prefs::Impl::handOver() {
  PrefsBatch batch = std::move(spare);
  batch.clear();
  batch.keys.swap(dirty);
  batch.clearFirst = clearPending;
  batch.cleared = clearedCount;
  batch.values.reserve(batch.keys.size());
  for (const std::string& key : batch.keys) {
    auto found = values.find(key);
    batch.values.push_back(found == values.end() ? std::nullopt : std::optional<PrefsValue>(found->second));
  }
  clearPending = false;
  clearedCount = 0;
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
    while (!batch.keys.empty()) dirty.insert(batch.keys.extract(batch.keys.begin()));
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
  if (s.commitFailed) return;
  s.dirty.clear();
  s.clearPending = false;
  s.clearedCount = 0;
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
  for (const auto& [key, value] : impl_->values)
    if (key.starts_with(prefix)) keys.push_back(key);
  return keys;
}

}  // namespace eng
