#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/date_time.h"

namespace orvane::equipment {

// A focuser the user has connected before, kept across runs.
struct SavedFocuser {
  std::string bleId;
  std::string label;
  std::string key;  // "virtual:…" for the simulated rig's focuser
  std::optional<int> travelMax;
  std::optional<base::DateTime> lastConnected;
  bool operator==(const SavedFocuser&) const = default;
};

// {"bleId", "label", "key"}, then "travelMax" when set and "lastConnected"
// (ISO-8601 text) when set.
nlohmann::ordered_json savedFocuserJson(const SavedFocuser& focuser);

// Whether the focuser belongs to the simulated rig and is never stored.
bool isVirtualFocuser(const SavedFocuser& focuser);

}  // namespace orvane::equipment
