#include "platform/core/preferences.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "base/json_parse.h"
#include "platform/core/log.h"

namespace orvane::platform {
namespace {

using nlohmann::json;

// How long a flush waits for another instance to finish its own.
constexpr int kLockWaitMilliseconds = 10000;

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOthers =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

QString qtPath(const std::filesystem::path& file) { return QString::fromStdString(file.string()); }

std::unique_ptr<Preferences>& instanceSlot() {
  static std::unique_ptr<Preferences> instance;
  return instance;
}

// The path is resolved anew at every open, so a store reopened after HOME
// changed lands in the new home.
std::filesystem::path applicationFile() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' +
                         QCoreApplication::organizationName();
  return (folder + u'/' + QCoreApplication::applicationName() + QStringLiteral(".json")).toStdString();
}

enum class FileState { read, absent, unreadable, damaged };

struct FileContents {
  FileState state = FileState::absent;
  json values = json::object();
  std::string detail;
};

FileContents readFile(const std::filesystem::path& file) {
  QFile input(qtPath(file));
  if (!QFileInfo(input).exists()) return {};
  const auto failed = [&](FileState state, const std::string& what) {
    return FileContents{state, json::object(), file.string() + ": " + what};
  };
  if (!input.open(QIODevice::ReadOnly)) return failed(FileState::unreadable, input.errorString().toStdString());
  const QByteArray bytes = input.readAll();
  if (input.error() != QFileDevice::NoError) return failed(FileState::unreadable, input.errorString().toStdString());
  if (bytes.trimmed().isEmpty()) return {FileState::read, json::object(), {}};
  json values;
  try {
    values = base::parseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const json::parse_error& error) {
    // Too deep counts as damaged too: no setter writes such a value, and
    // writing it back would take memory by the square of its depth.
    return failed(FileState::damaged, std::string("not JSON (") + error.what() + ")");
  }
  if (!values.is_object()) return failed(FileState::damaged, "not a JSON object");
  return {FileState::read, std::move(values), {}};
}

// Written through a new file renamed over the old one, so that a reader never
// sees half a file; the new file is the owner's only, since it holds the
// backend's keys.
bool writeFile(const std::filesystem::path& file, const json& values, std::string& error) {
  const QString path = qtPath(file);
  const std::string text = values.dump(2, ' ', false, json::error_handler_t::replace);
  QSaveFile output(path);
  if (!output.open(QIODevice::WriteOnly) || !output.setPermissions(kOwnerOnly) ||
      output.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !output.commit()) {
    error = file.string() + ": " + output.errorString().toStdString();
    return false;
  }
  return true;
}

// Why no getter can read the value, or none when one can.
std::optional<std::string> unreadableValue(const json& value) {
  if (value.is_null()) return "null";
  if (value.is_object()) return "an object";
  if (value.is_array()) {
    for (const json& item : value) {
      if (!item.is_string()) return "a list with values other than texts";
    }
  }
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return "an integer beyond 64 bits";
  }
  return std::nullopt;
}

void logUnreadableValues(const json& values) {
  for (const auto& [key, value] : values.items()) {
    if (const auto why = unreadableValue(value)) {
      logLine("[preferences] " + key + " holds " + *why + ", which no getter reads; it is left in the file as it is");
    }
  }
}

bool isUtf8(const std::string& text) {
  try {
    (void)json(text).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

std::string withBadBytesReplaced(const std::string& text) {
  return base::parseJson(json(text).dump(-1, ' ', false, json::error_handler_t::replace)).get<std::string>();
}

// The one report of a file the store cannot read, however often it tries.
PreferencesProblem unreadableProblem(const FileContents& contents) {
  return {PreferencesProblemKind::unreadable,
          contents.detail + "; the store holds only what this run set and never writes over the file"};
}

bool sameValue(const json* a, const std::optional<json>& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

// Moves a file that holds no JSON object aside rather than overwriting it, so
// that nothing in it is lost; the folder of its large values goes with it,
// since the next write removes the files that the new file does not name.
void moveAside(const std::filesystem::path& file) {
  const QString path = qtPath(file);
  const QString suffix = ".damaged-" + QString::number(QDateTime::currentMSecsSinceEpoch());
  const QString aside = path + suffix;
  if (QFile::rename(path, aside)) {
    logLine("[preferences] unreadable preference file moved to " + aside.toStdString());
  } else {
    logLine("[preferences] unreadable preference file " + path.toStdString() + " could not be moved aside");
  }
  const QString folder = qtPath(preferenceValueFolder(file));
  if (QFileInfo(folder).isDir() && !QDir().rename(folder, folder + suffix)) {
    logLine("[preferences] the large values of " + path.toStdString() + " could not be moved aside");
  }
}

bool holdsLargeValuesInline(const json& values) {
  for (const auto& [key, value] : values.items()) {
    if (!PreferenceValueFiles::isReference(value) && PreferenceValueFiles::largeText(value)) return true;
  }
  return false;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file)
    : file_(std::move(file)), valueFiles_(file_), flushContext_(new QObject) {
  open();
}

// Reads file_ into a store with no changes.
void Preferences::open() {
  const QString path = qtPath(file_);
  const QFileInfo info(path);
  if (info.isFile() && (info.permissions() & kOthers)) {
    if (QFile::setPermissions(path, kOwnerOnly)) {
      logLine("[preferences] " + file_.string() + " was open to other users; it is now its owner's only");
    } else {
      logLine("[preferences] " + file_.string() + " is open to other users and its permissions cannot be changed");
    }
  }
  FileContents contents = readFile(file_);
  switch (contents.state) {
    case FileState::read:
      migrationPending_ = holdsLargeValuesInline(contents.values);
      values_ = resolve(std::move(contents.values), {});
      logUnreadableValues(values_);
      // Moved out at once, so that the store never again rewrites them
      // whole at each change.
      if (migrationPending_) flushLocked();
      break;
    case FileState::absent:
      break;
    case FileState::unreadable:
      report(unreadableProblem(contents));
      break;
    case FileState::damaged: {
      QLockFile lock(path + ".lock");
      if (lock.tryLock(kLockWaitMilliseconds) && readFile(file_).state == FileState::damaged) moveAside(file_);
      damage_ = PreferencesProblem{PreferencesProblemKind::damaged, contents.detail + "; the store started empty"};
      report(damage_);
      break;
    }
  }
}

Preferences::~Preferences() {
  const std::lock_guard lock(mutex_);
  if (!changes_.empty() || cleared_ || migrationPending_) flushLocked();
}

Preferences& Preferences::instance() {
  auto& slot = instanceSlot();
  if (!slot) {
    slot = std::make_unique<Preferences>(applicationFile());
  } else if (slot->reopenPending_) {
    const std::lock_guard lock(slot->mutex_);
    slot->reopenPending_ = false;
    slot->open();
  }
  return *slot;
}

void Preferences::reopenForTesting() {
  auto& slot = instanceSlot();
  if (!slot) return;
  Preferences& store = *slot;
  const std::lock_guard lock(store.mutex_);
  if (!store.changes_.empty() || store.cleared_ || store.migrationPending_) store.flushLocked();
  store.file_ = applicationFile();
  store.valueFiles_ = PreferenceValueFiles(store.file_);
  store.values_ = json::object();
  store.changes_.clear();
  store.cleared_ = false;
  store.references_.clear();
  store.migrationPending_ = false;
  store.damage_.reset();
  store.problem_.reset();
  // Read at the next instance(), so that a test can set up the new file first.
  store.reopenPending_ = true;
}

const json* Preferences::find(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

std::optional<bool> Preferences::getBool(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<std::int64_t> Preferences::getInt(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v || !v->is_number_integer() || unreadableValue(*v)) return std::nullopt;
  return v->get<std::int64_t>();
}

std::optional<double> Preferences::getDouble(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<std::string> Preferences::getString(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<std::vector<std::string>> Preferences::getStringList(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v || !v->is_array() || unreadableValue(*v)) return std::nullopt;
  return v->get<std::vector<std::string>>();
}

void Preferences::setBool(const std::string& key, bool value) { put(key, json(value)); }

void Preferences::setInt(const std::string& key, std::int64_t value) { put(key, json(value)); }

void Preferences::setDouble(const std::string& key, double value) {
  if (!std::isfinite(value)) {
    logLine("[preferences] " + key + ": " + std::to_string(value) +
            " cannot be stored (JSON has no NaN or infinity); the key is removed");
    put(key, std::nullopt);
    return;
  }
  put(key, json(value));
}

void Preferences::setString(const std::string& key, const std::string& value) {
  if (!isUtf8(value)) {
    logLine("[preferences] " + key + ": the text is not UTF-8; its bad bytes are stored as U+FFFD");
    put(key, json(withBadBytesReplaced(value)));
    return;
  }
  put(key, json(value));
}

void Preferences::setStringList(const std::string& key, const std::vector<std::string>& value) {
  json list = json::array();
  for (const std::string& item : value) {
    if (isUtf8(item)) {
      list.push_back(item);
    } else {
      logLine("[preferences] " + key + ": a text in the list is not UTF-8; its bad bytes are stored as U+FFFD");
      list.push_back(withBadBytesReplaced(item));
    }
  }
  put(key, std::move(list));
}

bool Preferences::containsKey(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  return find(key) != nullptr;
}

void Preferences::remove(const std::string& key) { put(key, std::nullopt); }

std::vector<std::string> Preferences::keys() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& [key, value] : values_.items()) out.push_back(key);
  return out;
}

void Preferences::clear() {
  const std::lock_guard lock(mutex_);
  values_ = json::object();
  changes_.clear();
  cleared_ = true;
  scheduleFlush();
}

void Preferences::put(const std::string& key, std::optional<json> value) {
  if (!isUtf8(key)) {
    logLine("[preferences] a key that is not UTF-8 cannot be stored");
    return;
  }
  const std::lock_guard lock(mutex_);
  const json* current = find(key);
  auto [change, first] = changes_.try_emplace(key);
  // Until it is written, values_ holds the file's value for a key changed for
  // the first time since the last read.
  if (first && current) change->second.before = *current;
  change->second.value = value;
  if (value) {
    values_[key] = std::move(*value);
  } else {
    values_.erase(key);
  }
  scheduleFlush();
}

void Preferences::scheduleFlush() {
  if (flushScheduled_) return;
  flushScheduled_ = true;
  QMetaObject::invokeMethod(flushContext_.get(), [this] { flush(); }, Qt::QueuedConnection);
}

void Preferences::flush() {
  const std::lock_guard lock(mutex_);
  flushScheduled_ = false;
  flushLocked();
}

void Preferences::flushLocked() {
  const bool changed = !changes_.empty() || cleared_ || migrationPending_;
  if (!changed) {
    // Nothing to write: only take in what other instances wrote.
    FileContents contents = readFile(file_);
    if (contents.state == FileState::read || contents.state == FileState::absent) {
      values_ = resolve(std::move(contents.values), {});
      report(damage_);
    } else if (contents.state == FileState::unreadable) {
      report(unreadableProblem(contents));
    }
    return;
  }

  const QString folder = QFileInfo(qtPath(file_)).absolutePath();
  if (!QDir().mkpath(folder)) {
    report(PreferencesProblem{PreferencesProblemKind::unwritable,
                              "cannot create the folder " + folder.toStdString() + "; the changes are kept"});
    return;
  }
  QLockFile lock(qtPath(file_) + ".lock");
  if (!lock.tryLock(kLockWaitMilliseconds)) {
    if (lock.error() == QLockFile::LockFailedError) {
      report(PreferencesProblem{PreferencesProblemKind::locked,
                                file_.string() + ".lock is held by another instance; the changes wait"});
    } else {
      report(PreferencesProblem{PreferencesProblemKind::unwritable,
                                "cannot make " + file_.string() + ".lock; the changes are kept"});
    }
    return;
  }
  FileContents contents = readFile(file_);
  json merged;
  switch (contents.state) {
    case FileState::unreadable:
      report(unreadableProblem(contents));
      return;
    case FileState::damaged:
      // Whatever another instance left there cannot be merged: it is kept
      // aside, and this store's whole view is written.
      moveAside(file_);
      damage_ = PreferencesProblem{PreferencesProblemKind::damaged,
                                   contents.detail + "; this store's values replace it"};
      merged = values_;
      break;
    case FileState::read:
    case FileState::absent:
      merged = cleared_ ? json::object() : std::move(contents.values);
      for (auto& [key, change] : changes_) {
        const auto onDisk = merged.find(key);
        const json* now = onDisk == merged.end() ? nullptr : &*onDisk;
        if (!cleared_ && changedByAnother(key, now, change)) {
          logLine("[preferences] " + key + " was also changed by another instance; this instance's change replaces it");
        }
        if (change.value) {
          merged[key] = *change.value;
        } else if (onDisk != merged.end()) {
          merged.erase(onDisk);
        }
      }
      break;
  }
  std::map<std::string, json> written;
  if (!moveLargeValuesOut(merged, written)) return;
  std::string error;
  if (!writeFile(file_, merged, error)) {
    report(PreferencesProblem{PreferencesProblemKind::unwritable, error + "; the changes are kept"});
    return;
  }
  valueFiles_.removeUnreferenced(merged);
  values_ = resolve(std::move(merged), std::move(written));
  changes_.clear();
  cleared_ = false;
  migrationPending_ = false;
  report(damage_);
}

// Whether the value in the file differs from both what this store read and
// what it sets, so that another instance changed it in between.
bool Preferences::changedByAnother(const std::string& key, const json* stored, const Change& change) {
  if (!stored || !PreferenceValueFiles::isReference(*stored)) {
    return !sameValue(stored, change.before) && !sameValue(stored, change.value);
  }
  const auto known = references_.find(key);
  if (known != references_.end() && known->second.reference == *stored) return false;
  std::string why;
  const std::optional<json> value = valueFiles_.load(*stored, why);
  const json* now = value ? &*value : nullptr;
  return !sameValue(now, change.before) && !sameValue(now, change.value);
}

// Writes each value too long for the file to a file of its own and puts its
// reference in its place; `written` takes the values by key, so that they
// need not be read back.
bool Preferences::moveLargeValuesOut(json& values, std::map<std::string, json>& written) {
  for (auto item : values.items()) {
    json& value = item.value();
    if (PreferenceValueFiles::isReference(value)) continue;
    const std::optional<std::string> text = PreferenceValueFiles::largeText(value);
    if (!text) continue;
    std::string error;
    std::optional<json> reference = valueFiles_.store(item.key(), *text, error);
    if (!reference) {
      report(PreferencesProblem{PreferencesProblemKind::unwritable, error + "; the changes are kept"});
      return false;
    }
    written[item.key()] = std::exchange(value, std::move(*reference));
  }
  return true;
}

// The values callers see from the file's object: each reference replaced by
// its file's value. A reference unchanged since the last read keeps the value
// already held, so large values are read from disk once, not at every flush.
json Preferences::resolve(json values, std::map<std::string, json> written) {
  std::map<std::string, KnownReference> references;
  for (auto it = values.begin(); it != values.end();) {
    if (!PreferenceValueFiles::isReference(*it)) {
      ++it;
      continue;
    }
    const std::string key = it.key();
    const auto known = references_.find(key);
    const bool unchanged = known != references_.end() && known->second.reference == *it;
    const auto held = values_.find(key);
    std::optional<json> value;
    if (const auto fresh = written.find(key); fresh != written.end()) {
      value = std::move(fresh->second);
    } else if (unchanged && !known->second.readable) {
      // Logged when it was first read.
    } else if (unchanged && held != values_.end()) {
      value = std::move(*held);
    } else {
      std::string why;
      value = valueFiles_.load(*it, why);
      if (!value) logLine("[preferences] " + key + ": " + why + "; the key reads as absent");
    }
    references[key] = {*it, value.has_value()};
    if (value) {
      *it = std::move(*value);
      ++it;
    } else {
      it = values.erase(it);
    }
  }
  references_ = std::move(references);
  return values;
}

void Preferences::report(std::optional<PreferencesProblem> problem) {
  if (problem == problem_) return;
  if (problem) logLine("[preferences] " + problem->detail);
  problem_ = std::move(problem);
}

std::filesystem::path Preferences::filePath() const {
  const std::lock_guard lock(mutex_);
  return file_;
}

std::optional<PreferencesProblem> Preferences::problem() const {
  const std::lock_guard lock(mutex_);
  return problem_;
}

}  // namespace orvane::platform
