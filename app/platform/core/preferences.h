#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/preference_value_files.h"

class QObject;

namespace orvane::platform {

// What kept the preference file from being read or written as it should.
enum class PreferencesProblemKind {
  // The file is there but cannot be read (permissions, a folder in its place):
  // the store starts empty and never writes over the file.
  unreadable,
  // The file held no JSON object, or one nested deeper than base::kMaxJsonNesting
  // levels; it was moved aside and the store started empty.
  damaged,
  // Changes could not be written; they are kept and tried again at the next flush.
  unwritable,
  // Another instance held the file's lock too long; changes are kept and tried again.
  locked,
};

struct PreferencesProblem {
  PreferencesProblemKind kind = PreferencesProblemKind::unreadable;
  std::string detail;  // the file and what went wrong
  bool operator==(const PreferencesProblem&) const = default;
};

// The application's one key-value preference store. Keys are used exactly as
// given ("PREF_HOME_MAP_SUN_OVERLAY", "exp.iso", "app_locale"); values keep
// their type (bool, integer, double, text, list of texts) and survive a
// restart. Structured values are stored as JSON text by their owners.
//
// A value longer than kLargePreferenceValueBytes as JSON (a picture or a
// cache as Base64 text) lives in a file of its own in the folder beside the
// file (PreferenceValueFiles); the file keeps a reference to it, and callers
// see the value as any other. A file that holds such values inline, as older
// versions wrote it, has them moved out when it is opened. A value whose file
// is missing or damaged reads as absent, with a log line naming its key.
//
// The file is one JSON object, readable by its owner only. Several running
// instances may share it: a flush takes the file's lock, reads what the others
// wrote, applies only the keys this store changed, and replaces the file
// atomically, so no instance loses another's keys. A key that another instance
// changed since this one read it, and that this one changes too, is replaced
// with a log line naming it. Values that no getter can read (JSON null,
// objects, lists of other than texts, integers beyond 64 bits) are logged with
// their key when the file is opened and left in the file as they are.
//
// Used on the UI loop; each operation is also safe from other threads.
class Preferences {
 public:
  static Preferences& instance();

  // Writes the application's store and empties it; the next instance() reads
  // it anew at the current location (tests point HOME at a fresh folder before
  // each test). The object stays the same, so the references that the
  // application's services hold stay valid and follow the new file.
  static void reopenForTesting();

  // A store over `file`. instance() is the application's store; another object
  // over the same file behaves as another running instance.
  explicit Preferences(std::filesystem::path file);

  // Each getter answers none when the key is absent or holds another type;
  // getDouble also reads an integer.
  std::optional<bool> getBool(const std::string& key) const;
  std::optional<std::int64_t> getInt(const std::string& key) const;
  std::optional<double> getDouble(const std::string& key) const;
  std::optional<std::string> getString(const std::string& key) const;
  std::optional<std::vector<std::string>> getStringList(const std::string& key) const;

  // JSON has no NaN or infinity: setDouble of such a value removes the key,
  // and text that is not UTF-8 is stored with U+FFFD in place of its bad
  // bytes; each with a log line naming the key.
  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, std::int64_t value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);
  void setStringList(const std::string& key, const std::vector<std::string>& value);

  bool containsKey(const std::string& key) const;
  void remove(const std::string& key);
  std::vector<std::string> keys() const;
  void clear();

  // Writes pending changes now, merged into what other instances wrote, and
  // takes in their changes (changes are otherwise written on the next turn of
  // the event loop and when the store closes).
  void flush();

  std::filesystem::path filePath() const;

  // The latest problem with the file, none while it reads and writes well; it
  // is logged when it arises. A damaged file stays reported for the life of
  // the store, since the values it held are not in the store.
  std::optional<PreferencesProblem> problem() const;

  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

 private:
  // A key this store changed since it last wrote: the new value (none:
  // removed) and the value the file held when this store last read it.
  struct Change {
    std::optional<nlohmann::json> value;
    std::optional<nlohmann::json> before;
  };

  // A reference to a value file as this store last read it, and whether its
  // file could be read (values_ then holds its value, unless changed since).
  struct KnownReference {
    nlohmann::json reference;
    bool readable = false;
  };

  const nlohmann::json* find(const std::string& key) const;
  nlohmann::json resolve(nlohmann::json values, std::map<std::string, nlohmann::json> written);
  bool changedByAnother(const std::string& key, const nlohmann::json* stored, const Change& change);
  bool moveLargeValuesOut(nlohmann::json& values, std::map<std::string, nlohmann::json>& written);
  void put(const std::string& key, std::optional<nlohmann::json> value);
  void scheduleFlush();
  void flushLocked();
  void report(std::optional<PreferencesProblem> problem);

  void open();

  std::filesystem::path file_;
  PreferenceValueFiles valueFiles_;
  mutable std::mutex mutex_;
  nlohmann::json values_ = nlohmann::json::object();  // the file as last read, with this store's changes
  std::map<std::string, Change> changes_;
  bool cleared_ = false;
  std::map<std::string, KnownReference> references_;  // the file's references as last read, by key
  bool migrationPending_ = false;  // the file holds large values inline
  std::optional<PreferencesProblem> damage_;  // kept for the store's life once the file was found damaged
  std::optional<PreferencesProblem> problem_;
  bool flushScheduled_ = false;
  std::unique_ptr<QObject> flushContext_;
  bool reopenPending_ = false;
};

}  // namespace orvane::platform
