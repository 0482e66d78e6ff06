#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// The kinds of reminders, each stored under its two-character prefix.
enum class ReminderKind {
  time,      // "T:"
  interval,  // "I:" (a time reminder whose clock fields are the interval)
  event,     // "E:"
  flare,     // "F:"
  tide,      // "D:"
};

// The solar flare class a flare reminder waits for; stored by index.
enum class FlareClass { c, m, x };

// A stored reminder entry that cannot be read; the text says what is wrong.
class ReminderEntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The clock fields of time and interval reminders.
struct TimeReminderFields {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  // All three set for a dated reminder, all none for "the next time the
  // clock shows this time".
  std::optional<int> dateYear{};
  std::optional<int> dateMonth{};
  std::optional<int> dateDay{};
  // The sid of the saved plan the reminder belongs to.
  std::optional<std::string> linkedPlanSid{};
  friend bool operator==(const TimeReminderFields&, const TimeReminderFields&) = default;
};

// The interval of an interval reminder beyond its clock fields.
struct IntervalReminderFields {
  int day = 0;     // whole days of the interval
  int count = 10;  // notifications to send
  friend bool operator==(const IntervalReminderFields&, const IntervalReminderFields&) = default;
};

struct FlareReminderFields {
  FlareClass threshold = FlareClass::m;
  std::int64_t lastNotified = 0;  // ms since the epoch when switched on
  friend bool operator==(const FlareReminderFields&, const FlareReminderFields&) = default;
};

struct TideReminderFields {
  std::int64_t target = 0;  // the low tide, ms since the epoch (UTC)
  double height = 0;
  std::string unit = "m";
  std::int64_t lead = 60;  // minutes before the tide
  friend bool operator==(const TideReminderFields&, const TideReminderFields&) = default;
};

// One reminder as its entry holds it: the common fields and those of its
// kind (the other kinds' fields keep their defaults).
struct StoredReminder {
  ReminderKind kind = ReminderKind::time;
  std::string note{};
  bool enabled = false;
  std::vector<std::int64_t> durations{0};  // heads-up leads, seconds
  // The scheduled notifications as read: objects {"dateTime", "id"}.
  nlohmann::ordered_json times = nlohmann::ordered_json::array();
  TimeReminderFields time{};
  IntervalReminderFields interval{};
  int eventType = 0;  // the sky event type's index
  FlareReminderFields flare{};
  TideReminderFields tide{};
  friend bool operator==(const StoredReminder&, const StoredReminder&) = default;
};

// The number of sky event types a stored "type" may index.
inline constexpr int kStoredEventTypeCount = 42;

// The JSON object of a reminder: "note", "enabled", "durations", "times",
// then its kind's keys in their fixed order.
nlohmann::ordered_json reminderObject(const StoredReminder& reminder);

// The entry text: the kind's prefix directly followed by the compact JSON
// object. Never fails.
std::string encodeStoredReminder(const StoredReminder& reminder);

// The reminder of an entry: "F:", "D:", "E:", "I:" name their kinds, any
// other two characters a time reminder; the rest is one JSON object. Throws
// ReminderEntryError naming the key when the text is no JSON object, a
// required key is missing, null or of the wrong type, or an index ("type",
// "threshold") is out of range.
StoredReminder decodeStoredReminder(std::string_view entry);

// The "reminders" preference's text: the entries as a JSON array of texts.
std::string reminderListText(const std::vector<std::string>& entries);

// The entries of the preference's text; throws ReminderEntryError when it is
// not a JSON array of texts.
std::vector<std::string> reminderListEntries(std::string_view text);

}  // namespace orvane::user_data
