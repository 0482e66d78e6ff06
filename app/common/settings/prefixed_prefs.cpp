#include "common/settings/prefixed_prefs.h"

#include "common/settings/preference_readers.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline settings {

using platform::Preferences;

void PrefixedPrefs::load() { loaded_ = true; }

std::optional<std::int64_t> PrefixedPrefs::getInt(const std::string& key) const {
  if (!loaded_) return std::nullopt;
  return readPrefInt(Preferences::instance(), prefix_ + key);
}

std::optional<double> PrefixedPrefs::getDouble(const std::string& key) const {
  if (!loaded_) return std::nullopt;
  return Preferences::instance().getDouble(prefix_ + key);
}

std::optional<std::string> PrefixedPrefs::getString(const std::string& key) const {
  if (!loaded_) return std::nullopt;
  return Preferences::instance().getString(prefix_ + key);
}

bool PrefixedPrefs::setInt(const std::string& key, std::int64_t value) {
  if (!loaded_) return false;
  Preferences::instance().setInt(prefix_ + key, value);
  return true;
}

bool PrefixedPrefs::setDouble(const std::string& key, double value) {
  if (!loaded_) return false;
  Preferences::instance().setDouble(prefix_ + key, value);
  return true;
}

bool PrefixedPrefs::setString(const std::string& key, const std::string& value) {
  if (!loaded_) return false;
  Preferences::instance().setString(prefix_ + key, value);
  return true;
}

bool PrefixedPrefs::remove(const std::string& key) {
  if (!loaded_) return false;
  Preferences::instance().remove(prefix_ + key);
  return true;
}

}  // namespace orvane::common::settings
