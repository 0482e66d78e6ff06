#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::common::inline settings {

// The account's copy of the user's synced preferences, as the settings item
// of the user-data store holds it.
struct SettingsSnapshot {
  std::int64_t version = 1;
  // Preference key to value, in the document's order.
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  std::vector<std::string> removedKeys{};
  std::string author{};
};

// The snapshot in a settings item's document: a JSON object with the object
// "p" (required), "v" (version, 1 when absent or no integer), the list "r" of
// removed keys (none when it holds anything but texts) and the author text
// "a". Version 1 wrote short codes as the keys of "p";
// they are mapped to preference keys and unknown codes dropped. From version
// 2 the keys are preference keys. None when the text is no JSON object
// (or nests deeper than base::kMaxJsonNesting) or has no object "p".
std::optional<SettingsSnapshot> readSettingsSnapshot(std::string_view data);

}  // namespace orvane::common::settings
