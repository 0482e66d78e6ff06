#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "user_data/plans/core/time_reminder.h"

namespace orvane::user_data {

// A stored reminder entry, or the stored list of entries, that cannot be
// read; the text says what is wrong.
class ReminderEntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the stored entry is a time reminder: the kinds "F:", "D:", "E:"
// and "I:" are others; "T:" and any other two characters read as time.
bool isTimeReminderEntry(std::string_view entry);

// The entry of a time reminder: "T:" directly followed by the compact JSON
// object {"note", "enabled", "durations", "times", "hour", "minute",
// "second", "dateYear", "dateMonth", "dateDay"[, "linkedPlanSid"]}.
std::string timeReminderEntry(const TimeReminder& reminder);

// The time reminder of an entry (its first two characters dropped). Throws
// ReminderEntryError when the rest is not a JSON object, or a required key
// ("note", "enabled", "times", "durations", "hour", "minute", "second") is
// missing or of the wrong type.
TimeReminder readTimeReminderEntry(std::string_view entry);

// The "reminders" preference's text: the entries as a JSON array of texts.
std::string reminderListText(const std::vector<std::string>& entries);

// The entries of the preference's text; throws ReminderEntryError when it is
// not a JSON array of texts.
std::vector<std::string> reminderListEntries(std::string_view text);

}  // namespace orvane::user_data
