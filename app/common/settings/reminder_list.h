#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvane::common::inline settings {

// The kinds of reminders kept in the "reminders" preference, each stored with
// a two-character prefix before its JSON object.
enum class ReminderKind {
  time,      // "T:" a reminder at clock times
  interval,  // "I:"
  event,     // "E:" a sky event
  tide,      // "D:"
  flare,     // "F:" a solar flare
};

// One reminder as stored: its kind and the JSON object its kind's writer gives.
struct StoredReminder {
  ReminderKind kind = ReminderKind::time;
  nlohmann::json object = nlohmann::json::object();
};

// The texts of the "reminders" list, in order: prefix followed directly by
// the compact JSON object ("T:{...}").
std::vector<std::string> encodeReminderList(const std::vector<StoredReminder>& reminders);

// The reminder at `index` of the stored texts: the kind from the first two
// characters ("F:", "D:", "E:", "I:"; anything else is a time reminder) and
// the JSON decoded from the rest. Throws std::out_of_range for an index past
// the end and nlohmann::json::parse_error for a text that is not JSON (a
// number beyond a double's range included).
StoredReminder decodeReminderEntry(const std::vector<std::string>& entries, std::size_t index);

}  // namespace orvane::common::settings
