#include "common/settings/preference_readers.h"

#include <cmath>
#include <limits>

#include "platform/core/preferences.h"

namespace orvane::common::inline settings {

std::optional<std::int64_t> readPrefInt(const platform::Preferences& store, const std::string& key) {
  if (const auto whole = store.getInt(key)) return whole;
  const auto number = store.getDouble(key);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  // 2^63 is exact as a double; anything at or past it is beyond the range.
  constexpr double kLimit = 9223372036854775808.0;
  const double rounded = std::round(*number);
  if (rounded >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (rounded < -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(rounded);
}

std::optional<double> readPreferenceDouble(const platform::Preferences& store, const std::string& key) {
  return store.getDouble(key);
}

void saveJsonListPreference(platform::Preferences& store, const std::string& key,
                            const std::vector<nlohmann::json>& list) {
  store.setString(key, nlohmann::json(list).dump());
}

}  // namespace orvane::common::settings
