#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvane::platform {
class Preferences;
}

namespace orvane::common::inline settings {

// Typed reads and writes of the preference store that tolerate values written
// with another number type.

// The stored integer; a stored finite double rounded to the nearest integer
// (halves away from zero, clamped to the 64-bit range); none for anything else.
std::optional<std::int64_t> readPrefInt(const platform::Preferences& store, const std::string& key);

// The stored value as a double when it is any number; none otherwise.
std::optional<double> readPreferenceDouble(const platform::Preferences& store, const std::string& key);

// Stores the list as the JSON text of an array of its elements.
void saveJsonListPreference(platform::Preferences& store, const std::string& key,
                            const std::vector<nlohmann::json>& list);

}  // namespace orvane::common::settings
