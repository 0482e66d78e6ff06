#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/insertion_ordered_map.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline l10n {

// One text that the user edited in the translation editor.
struct MessageOverrideEntry {
  std::string messageNamespace;  // "cards" or "viviz"
  std::string locale;            // as the catalogues name it: "en", "zh_Hant"
  std::string key;               // message key
  std::string text;              // the user's text
  std::string original;          // the catalogue's text when the edit was made; empty when it had none
  bool submitted = false;        // read from the file and written back; never set here
  bool accepted = false;         // the catalogue has taken the text over; no longer replaces it

  friend bool operator==(const MessageOverrideEntry&, const MessageOverrideEntry&) = default;
};

// Catalogue texts by "namespace:key", as the translation editor reads them for
// one locale.
using CatalogueTexts = std::map<std::string, std::string, std::less<>>;

// The override file, "translation_overrides_v1.json" in the application support
// directory. Throws std::runtime_error("Unable to get application support
// directory") when there is none.
std::filesystem::path translationOverridesFile();

// The user's edited message texts by namespace, locale and key, kept in the
// override file and consulted by message objects before the generated texts.
// Every level keeps the order in which its keys were first put. Each change
// that is to be kept bumps revision() and queues a save of the whole store;
// saves run one after another, write through a temporary file and a rename,
// and a failed one is logged ("translation overrides: save failed: ...") and
// leaves the edit in memory for the next. Lookups never wait for a load or a
// save. Used on the UI loop.
class MessageOverrideStore : public std::enable_shared_from_this<MessageOverrideStore> {
 public:
  // The process's store, created empty on first use.
  static MessageOverrideStore& instance();
  // A store of its own over the same file (tests).
  static std::shared_ptr<MessageOverrideStore> create();

  MessageOverrideStore(const MessageOverrideStore&) = delete;
  MessageOverrideStore& operator=(const MessageOverrideStore&) = delete;

  // The text that replaces the generated one: none when there is no entry or
  // the entry is accepted.
  std::optional<std::string> overrideTextFor(std::string_view messageNamespace, std::string_view locale,
                                             std::string_view key) const;
  // The entry, whatever its flags.
  std::optional<MessageOverrideEntry> overrideEntryFor(std::string_view messageNamespace, std::string_view locale,
                                                       std::string_view key) const;
  // The entry when it exists and is not accepted.
  std::optional<MessageOverrideEntry> pendingOverrideEntryFor(std::string_view messageNamespace,
                                                              std::string_view locale, std::string_view key) const;
  // True when the namespace and locale hold at least one entry, accepted or not.
  bool hasOverridesFor(std::string_view messageNamespace, std::string_view locale) const;
  // All entries of the locale: namespace by namespace, keys in their order.
  std::vector<MessageOverrideEntry> overrideEntriesForLocale(std::string_view locale) const;
  // The same without the accepted entries.
  std::vector<MessageOverrideEntry> pendingOverrideEntriesForLocale(std::string_view locale) const;

  // Records the user's text for a key (a new, unsubmitted entry) and saves.
  // A text equal to the original removes the entry instead.
  void setOverrideText(std::string_view messageNamespace, std::string_view key, std::string_view locale,
                       std::string_view original, std::string_view text);
  // Removes the entry and saves; the locale's and then the namespace's map go
  // when they become empty. Does nothing when there is no entry.
  void removeOverride(std::string_view messageNamespace, std::string_view locale, std::string_view key);
  // Drops the locale's pending entries whose text the catalogue now holds:
  // a submitted one is kept as accepted, an unsubmitted one is removed. Saves
  // when anything matched.
  void reconcileOverridesWithCatalogue(std::string_view locale, const CatalogueTexts& catalogueTexts);
  // Bumps revision and queues one save of the whole store behind the others.
  void scheduleOverrideSave();

  // Loads the override file once; a failed load is logged ("translation
  // overrides: load failed: ...") and tried again by the next call. While it
  // stays failed, each save first merges the file into memory, so that no save
  // drops entries the load could not bring in; a file that cannot be decoded
  // is then kept beside it under a ".damaged-<ms>" name before it is replaced.
  QCoro::Task<> ensureOverridesLoaded();

  // Completes once every save queued so far has run (at once when none is).
  QCoro::Task<> whenSaved();

  // Incremented by every change that is saved and by a load that leaves the
  // store non-empty; the application root rewraps its message objects on it.
  platform::ValueNotifier<std::int64_t>& revision() { return revision_; }

  bool loadStarted() const { return loadStarted_; }
  // Forgets every entry and the load, as at the start of the process, so that
  // a test can load another file into the process's store. Call it only once
  // no save is queued (whenSaved).
  void resetForTesting();
  bool loadFailed() const { return loadFailed_; }

 private:
  template <typename V>
  using TextKeyed = base::InsertionOrderedMap<std::string, V, base::TextHash, std::equal_to<>>;
  using KeyMap = TextKeyed<MessageOverrideEntry>;
  using LocaleMap = TextKeyed<KeyMap>;
  using NamespaceMap = TextKeyed<LocaleMap>;

  MessageOverrideStore() = default;

  const MessageOverrideEntry* findEntry(std::string_view messageNamespace, std::string_view locale,
                                        std::string_view key) const;
  void putEntry(MessageOverrideEntry entry);
  bool eraseEntry(std::string_view messageNamespace, std::string_view locale, std::string_view key);
  void bumpRevision();

  // Reads the file and puts its entries; with `merge`, entries already in
  // memory win. Throws when the file cannot be read or decoded.
  QCoro::Task<> loadOverridesFile(bool merge);
  void putEntriesFromFile(const std::string& fileText, bool merge);
  std::string encodeFile() const;
  QCoro::Task<> runSaveJobs();
  QCoro::Task<> runSaveJob();
  QCoro::Task<> mergeFileBeforeSave(const std::filesystem::path& file);

  NamespaceMap entries_;
  platform::ValueNotifier<std::int64_t> revision_{0};
  bool loadStarted_ = false;
  bool loadFailed_ = false;
  int queuedSaves_ = 0;
  bool saving_ = false;
  std::vector<platform::Completer<void>> saveWaiters_;
};

}  // namespace orvane::common::l10n
