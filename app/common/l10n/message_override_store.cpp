/*
 * Keeps the user's message texts in memory, nested by namespace, locale and key, and mirrors them
 * to a JSON file. Edits change the maps at once, raise the revision and queue a save; a single
 * running loop works off the queue, encoding the entries and writing the file in the background.
 * Loading is started by a separate call. If it fails, the next save first merges the file into
 * memory, so that entries never read are not overwritten. Accepted entries stay stored but no
 * longer replace the catalogue's text.
 */
#include "common/l10n/message_override_store.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/json_parse.h"
#include "platform/core/app_directories.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline l10n {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kOverridesFileName = "translation_overrides_v1.json";

// The file exists but its content cannot be taken in; unlike a read failure,
// trying again will not help, so a save keeps it aside instead of failing.
class DamagedOverridesFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// None when the file does not exist.
std::optional<std::string> readFileText(const std::filesystem::path& path) {
  std::error_code error;
  // A false result means either absent or unreachable, and only the error code tells them apart.
  // Taking an unreachable file for an absent one would let a later save replace entries that were
  // never read.
  if (!std::filesystem::exists(path, error)) {
    if (error) throw std::runtime_error("cannot reach " + path.string() + ": " + error.message());
    return std::nullopt;
  }
  QFile file(toQString(path));
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error("cannot read " + path.string() + ": " + file.errorString().toStdString());
  }
  const QByteArray bytes = file.readAll();
  // readAll reports no failure itself and may return partial data, so the error state is checked
  // before the bytes are used.
  if (file.error() != QFileDevice::NoError) {
    throw std::runtime_error("cannot read " + path.string() + ": " + file.errorString().toStdString());
  }
  return bytes.toStdString();
}

// Writes a temporary file beside the target, flushes it to disk and renames it
// over the target, so a crash leaves either the old or the new content.
void writeFileAtomically(const std::filesystem::path& path, const std::string& text) {
  QSaveFile file(toQString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    throw std::runtime_error("cannot write " + path.string() + ": " + file.errorString().toStdString());
  }
  // A short write also counts as failure. Without a successful commit QSaveFile discards its
  // temporary file and the target keeps its old content.
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    throw std::runtime_error("cannot write " + path.string() + ": " + file.errorString().toStdString());
  }
}

// Renames the file to its own name plus ".damaged-" and the current time in milliseconds, which
// keeps copies from different saves apart. A failed rename throws, and the save that asked for it
// ends before writing.
std::filesystem::path keepDamagedFile(const std::filesystem::path& path) {
  const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  std::filesystem::path kept = path;
  kept += ".damaged-" + std::to_string(stamp);
  std::filesystem::rename(path, kept);
  return kept;
}

}  // namespace

std::filesystem::path translationOverridesFile() {
  std::filesystem::path directory;
  try {
    directory = platform::supportDirectory();
  } catch (const std::exception&) {
    throw std::runtime_error("Unable to get application support directory");
  }
  return directory / kOverridesFileName;
}

MessageOverrideStore& MessageOverrideStore::instance() {
  static const std::shared_ptr<MessageOverrideStore> store = create();
  return *store;
}

// The store must be owned by a shared_ptr from the start, because saving and loading call
// shared_from_this to stay alive across suspensions.
std::shared_ptr<MessageOverrideStore> MessageOverrideStore::create() {
  return std::shared_ptr<MessageOverrideStore>(new MessageOverrideStore());
}

// Each level must match exactly; there is no fallback from "zh_Hant" to "zh". The pointer leads
// into the store's own maps, so the callers copy what they need before anything is edited.
const MessageOverrideEntry* MessageOverrideStore::findEntry(std::string_view messageNamespace,
                                                            std::string_view locale, std::string_view key) const {
  if (entries_.empty()) return nullptr;
  const LocaleMap* locales = entries_.get(messageNamespace);
  if (locales == nullptr) return nullptr;
  const KeyMap* keys = locales->get(locale);
  return keys == nullptr ? nullptr : keys->get(key);
}

std::optional<std::string> MessageOverrideStore::overrideTextFor(std::string_view messageNamespace,
                                                                 std::string_view locale, std::string_view key) const {
  const MessageOverrideEntry* entry = findEntry(messageNamespace, locale, key);
  // An accepted entry is withheld so that the catalogue's own text shows again.
  if (entry == nullptr || entry->accepted) return std::nullopt;
  return entry->text;
}

std::optional<MessageOverrideEntry> MessageOverrideStore::overrideEntryFor(std::string_view messageNamespace,
                                                                          std::string_view locale,
                                                                          std::string_view key) const {
  const MessageOverrideEntry* entry = findEntry(messageNamespace, locale, key);
  if (entry == nullptr) return std::nullopt;
  return *entry;
}

std::optional<MessageOverrideEntry> MessageOverrideStore::pendingOverrideEntryFor(std::string_view messageNamespace,
                                                                                 std::string_view locale,
                                                                                 std::string_view key) const {
  const MessageOverrideEntry* entry = findEntry(messageNamespace, locale, key);
  if (entry == nullptr || entry->accepted) return std::nullopt;
  return *entry;
}

// Accepted entries count here too, so a true result does not promise that overrideTextFor finds a
// text.
bool MessageOverrideStore::hasOverridesFor(std::string_view messageNamespace, std::string_view locale) const {
  const LocaleMap* locales = entries_.get(messageNamespace);
  if (locales == nullptr) return false;
  const KeyMap* keys = locales->get(locale);
  return keys != nullptr && !keys->empty();
}

// Returns copies, which lets reconcileOverridesWithCatalogue change the maps while it works
// through the result.
std::vector<MessageOverrideEntry> MessageOverrideStore::overrideEntriesForLocale(std::string_view locale) const {
  std::vector<MessageOverrideEntry> result;
  for (const auto& [messageNamespace, locales] : entries_) {
    if (const KeyMap* keys = locales.get(locale)) {
      for (const auto& [key, entry] : *keys) result.push_back(entry);
    }
  }
  return result;
}

std::vector<MessageOverrideEntry> MessageOverrideStore::pendingOverrideEntriesForLocale(
    std::string_view locale) const {
  std::vector<MessageOverrideEntry> result = overrideEntriesForLocale(locale);
  std::erase_if(result, [](const MessageOverrideEntry& entry) { return entry.accepted; });
  return result;
}

void MessageOverrideStore::putEntry(MessageOverrideEntry entry) {
  KeyMap& keys = entries_.getOrInsert(entry.messageNamespace).getOrInsert(entry.locale);
  // The key is copied first because the entry that holds it is moved from in the same call.
  const std::string key = entry.key;
  keys.insert_or_assign(key, std::move(entry));
}

bool MessageOverrideStore::eraseEntry(std::string_view messageNamespace, std::string_view locale,
                                      std::string_view key) {
  LocaleMap* locales = entries_.get(messageNamespace);
  if (locales == nullptr) return false;
  KeyMap* keys = locales->get(locale);
  if (keys == nullptr || !keys->erase(key)) return false;
  // Emptied levels are removed from the inside out, so an empty top map means there are no entries
  // at all and the saved file gets no empty objects.
  if (keys->empty()) locales->erase(locale);
  if (locales->empty()) entries_.erase(messageNamespace);
  return true;
}

void MessageOverrideStore::bumpRevision() { revision_.setValue(revision_.value() + 1); }

// The key comes before the locale here, unlike in removeOverride and the lookups; all are string
// views, so a swap would still compile.
void MessageOverrideStore::setOverrideText(std::string_view messageNamespace, std::string_view key,
                                           std::string_view locale, std::string_view original,
                                           std::string_view text) {
  // Typing the original text back is treated as withdrawing the override.
  if (text == original) {
    removeOverride(messageNamespace, locale, key);
    return;
  }
  // Both flags start as false, so changing a text that was submitted or accepted makes it a
  // pending, unsubmitted one again.
  putEntry(MessageOverrideEntry{std::string(messageNamespace), std::string(locale), std::string(key),
                                std::string(text), std::string(original), false, false});
  scheduleOverrideSave();
}

void MessageOverrideStore::removeOverride(std::string_view messageNamespace, std::string_view locale,
                                          std::string_view key) {
  // When nothing was erased, neither the revision nor the file is touched.
  if (eraseEntry(messageNamespace, locale, key)) scheduleOverrideSave();
}

// Settles pending entries whose text the catalogue now contains. A submitted one is kept and
// marked accepted; one never submitted is erased as redundant. Entries whose text still differs
// remain pending.
void MessageOverrideStore::reconcileOverridesWithCatalogue(std::string_view locale,
                                                           const CatalogueTexts& catalogueTexts) {
  std::vector<MessageOverrideEntry> matched;
  for (MessageOverrideEntry& entry : overrideEntriesForLocale(locale)) {
    if (entry.accepted) continue;
    // Catalogue texts are keyed by namespace and key joined with a colon.
    const auto catalogueText = catalogueTexts.find(entry.messageNamespace + ":" + entry.key);
    if (catalogueText != catalogueTexts.end() && catalogueText->second == entry.text) {
      matched.push_back(std::move(entry));
    }
  }
  if (matched.empty()) return;
  for (MessageOverrideEntry& entry : matched) {
    if (entry.submitted) {
      entry.accepted = true;
      putEntry(std::move(entry));
    } else {
      eraseEntry(entry.messageNamespace, entry.locale, entry.key);
    }
  }
  // One save covers the whole batch, and the return above avoids a save when nothing matched.
  scheduleOverrideSave();
}

// The revision moves at once, before any writing, so readers can refresh without waiting for the
// disk. The flag stays set until runSaveJobs has drained the queue, which keeps two writers from
// running together; calls made meanwhile just add to the count.
void MessageOverrideStore::scheduleOverrideSave() {
  bumpRevision();
  ++queuedSaves_;
  if (saving_) return;
  saving_ = true;
  // Saves start after the current turn, like chained work, so that edits made
  // together are encoded together.
  platform::scheduleMicrotask([self = shared_from_this()] { platform::runDetached(self->runSaveJobs()); });
}

QCoro::Task<> MessageOverrideStore::runSaveJobs() {
  const auto self = shared_from_this();
  // An edit made during a write is not in the text already encoded, but it raised the count, so
  // another pass writes it.
  while (queuedSaves_ > 0) {
    --queuedSaves_;
    co_await runSaveJob();
  }
  saving_ = false;
  // The flag is cleared first and the list is swapped out, so a resumed waiter can schedule a save
  // or wait again without disturbing this loop.
  for (const auto& waiter : std::exchange(saveWaiters_, {})) waiter.complete();
}

// Completes when the queue is empty, not when the data is known to be on disk: failed saves are
// logged in runSaveJob and do not reach the waiter.
QCoro::Task<> MessageOverrideStore::whenSaved() {
  if (!saving_) co_return;
  platform::Completer<void> done;
  saveWaiters_.push_back(done);
  co_await done;
}

QCoro::Task<> MessageOverrideStore::runSaveJob() {
  std::exception_ptr failure;
  try {
    const std::filesystem::path file = translationOverridesFile();
    // The file may hold entries that never reached memory. If the merge throws, the flag stays
    // set, nothing is written and the next save tries the merge again.
    if (loadFailed_) {
      co_await mergeFileBeforeSave(file);
      loadFailed_ = false;
      // Memory now includes the file's entries, so a later ensureOverridesLoaded must not read
      // them over newer edits.
      loadStarted_ = true;
    }
    // Named before the co_await: GCC 12 destroys a lambda temporary of a
    // co_await expression twice.
    auto write = platform::runInBackground([file, text = encodeFile()] { writeFileAtomically(file, text); });
    co_await std::move(write);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) platform::logLine("translation overrides: save failed: " + platform::describeError(failure));
}

// Brings the file's entries into memory without replacing those already there. Damaged content is
// tolerated and set aside, while a read failure passes through and stops the save, leaving the
// file in place.
QCoro::Task<> MessageOverrideStore::mergeFileBeforeSave(const std::filesystem::path& file) {
  bool damaged = false;
  try {
    co_await loadOverridesFile(true);
  } catch (const DamagedOverridesFile& error) {
    // The entries read before the damage are merged; the rest stay readable
    // in the kept copy rather than being lost to the overwrite.
    platform::logLine(std::string("translation overrides: ") + error.what());
    damaged = true;
  }
  if (damaged) {
    // The rename must come before the caller's write, which would otherwise replace the damaged
    // content.
    const std::filesystem::path kept = keepDamagedFile(file);
    platform::logLine("translation overrides: damaged file kept as " + kept.string());
  }
}

// Does not touch the save queue: a save still pending runs afterwards and encodes whatever the
// maps hold by then.
void MessageOverrideStore::resetForTesting() {
  entries_ = NamespaceMap();
  loadStarted_ = false;
  loadFailed_ = false;
}

QCoro::Task<> MessageOverrideStore::ensureOverridesLoaded() {
  if (loadStarted_) co_return;
  // Set before the first suspension so that a second call does not start another read. That second
  // call returns at once, possibly before the entries are in.
  loadStarted_ = true;
  const auto self = shared_from_this();
  std::exception_ptr failure;
  try {
    co_await loadOverridesFile(false);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    platform::logLine("translation overrides: load failed: " + platform::describeError(failure));
    // Clearing this allows another attempt, while the other flag makes a save that comes first
    // merge the file.
    loadStarted_ = false;
    loadFailed_ = true;
  }
}

// Without merging, an entry from the file replaces one in memory under the same key; with merging,
// the one in memory wins. An absent file changes nothing.
QCoro::Task<> MessageOverrideStore::loadOverridesFile(bool merge) {
  const std::filesystem::path file = translationOverridesFile();
  auto read = platform::runInBackground([file] { return readFileText(file); });
  const std::optional<std::string> text = co_await std::move(read);
  if (!text) co_return;
  putEntriesFromFile(*text, merge);
  // Readers that watch the revision rebuild their messages on this.
  if (!entries_.empty()) bumpRevision();
}

void MessageOverrideStore::putEntriesFromFile(const std::string& fileText, bool merge) {
  Json root;
  try {
    root = base::parseJson<Json>(fileText);
  } catch (const Json::exception& error) {
    // Turning the parser's error into this type is what lets mergeFileBeforeSave set the file
    // aside instead of failing on every save.
    throw DamagedOverridesFile("cannot decode " + translationOverridesFile().string() + ": " + error.what());
  }
  // Reading is lenient level by level: what does not have the expected shape
  // is skipped, except an "original" of the wrong kind.
  if (!root.is_object()) return;
  const auto items = root.find("items");
  if (items == root.end() || !items->is_object()) return;
  for (const auto& [messageNamespace, locales] : items->items()) {
    if (!locales.is_object()) continue;
    for (const auto& [locale, keys] : locales.items()) {
      if (!keys.is_object()) continue;
      for (const auto& [key, value] : keys.items()) {
        if (!value.is_object()) continue;
        const auto text = value.find("text");
        if (text == value.end() || !text->is_string()) continue;
        std::string original;
        // A missing or null original is read as an empty text.
        if (const auto found = value.find("original"); found != value.end() && !found->is_null()) {
          if (!found->is_string()) {
            // Entries put before this point stay in the store.
            throw DamagedOverridesFile("\"original\" of " + messageNamespace + "/" + locale + "/" + key + " in " +
                                       translationOverridesFile().string() + " is not a text");
          }
          original = found->get<std::string>();
        }
        // The entry in memory may be a newer edit than the saved one, so it is kept.
        if (merge && findEntry(messageNamespace, locale, key) != nullptr) continue;
        // An init-capture: clang before 16 cannot capture a structured binding by name.
        const auto isTrue = [&fields = value](const char* name) {
          // A missing flag or one that is not a boolean reads as false, which matches encodeFile
          // leaving false flags out.
          const auto found = fields.find(name);
          return found != fields.end() && found->is_boolean() && found->get<bool>();
        };
        putEntry(MessageOverrideEntry{messageNamespace, locale, key, text->get<std::string>(), std::move(original),
                                      isTrue("submitted"), isTrue("accepted")});
      }
    }
  }
}

// Builds the layout that putEntriesFromFile reads: "items", then namespace, locale and key. The
// ordered JSON type keeps the order in which the maps are iterated.
std::string MessageOverrideStore::encodeFile() const {
  Json items = Json::object();
  for (const auto& [messageNamespace, locales] : entries_) {
    // The reference is valid only until the next key is added to the same object, so it is not
    // used beyond its own pass of the loop.
    Json& namespaceJson = items[messageNamespace];
    namespaceJson = Json::object();
    for (const auto& [locale, keys] : locales) {
      Json& localeJson = namespaceJson[locale];
      localeJson = Json::object();
      for (const auto& [key, entry] : keys) {
        Json entryJson = {{"text", entry.text}, {"original", entry.original}};
        if (entry.submitted) entryJson["submitted"] = true;
        if (entry.accepted) entryJson["accepted"] = true;
        localeJson[key] = std::move(entryJson);
      }
    }
  }
  Json root = Json::object();
  root["v"] = 1;
  root["items"] = std::move(items);
  // Text that is not valid UTF-8 makes dump throw; runSaveJob catches that before any file is
  // opened for writing.
  return root.dump();
}

}  // namespace orvane::common::l10n
