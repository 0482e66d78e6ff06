#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

namespace orvane::platform {

// The application's one key-value preference store. Keys are used exactly as
// given ("PREF_HOME_MAP_SUN_OVERLAY", "exp.iso", "app_locale"); values keep
// their type (bool, integer, double, text, list of texts) and survive a
// restart. Structured values are stored as JSON text by their owners.
// Used on the UI loop.
class Preferences {
 public:
  static Preferences& instance();

  // Drops the open store so the next instance() opens it anew at the current
  // location (tests point HOME at a fresh folder before each test).
  static void reopenForTesting();

  // Each getter answers none when the key is absent or holds another type;
  // getDouble also reads an integer.
  std::optional<bool> getBool(const std::string& key) const;
  std::optional<std::int64_t> getInt(const std::string& key) const;
  std::optional<double> getDouble(const std::string& key) const;
  std::optional<std::string> getString(const std::string& key) const;
  std::optional<std::vector<std::string>> getStringList(const std::string& key) const;

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, std::int64_t value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);
  void setStringList(const std::string& key, const std::vector<std::string>& value);

  bool containsKey(const std::string& key) const;
  void remove(const std::string& key);
  std::vector<std::string> keys() const;
  void clear();

  // Writes pending changes to disk now (they are otherwise written on the next
  // turn of the event loop and when the store closes).
  void flush();

  std::filesystem::path filePath() const;

  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

 private:
  Preferences();
  std::unique_ptr<QSettings> settings_;
};

}  // namespace orvane::platform
