#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvane::common::inline settings {

// The account's copy of the user's synced preferences, as the settings item
// "app" of the user-data store holds it.
struct SettingsPayload {
  std::int64_t version = 1;
  // Preference key to value, in the document's order.
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  // Keys removed on some device of the account.
  std::set<std::string> removed{};
  // The object id of the user who wrote it; none when the text holds none.
  std::optional<std::string> author{};
};

// The payload in a settings item's document: a JSON object with the object
// "p" (required), "v" (version, 1 when absent or no integer), the list "r" of
// removed keys (the whole payload is unreadable when it holds anything but
// texts) and the author text "a". Version 1 wrote short codes as the keys of
// "p"; they are mapped to preference keys and unknown codes dropped. From
// version 2 the keys are preference keys. None when the text is no JSON
// object (or nests deeper than base::kMaxJsonNesting) or has no object "p".
std::optional<SettingsPayload> readSettingsPayload(std::string_view data);

}  // namespace orvane::common::settings
