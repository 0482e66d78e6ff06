/*
 * Turns a time reminder into the prefixed text it is stored as and back, and packs such entry
 * texts into one JSON array text and out again. Reading runs from the list text to its entries,
 * then from an entry past its two-character prefix to a checked TimeReminder. The reader drops
 * that prefix without looking at it, so isTimeReminderEntry has to tell the kinds apart first. Bad
 * stored data found while reading surfaces as ReminderEntryError.
 */
#include "user_data/plans/core/reminder_stored_form.h"

#include <nlohmann/json.hpp>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// A null value counts as missing. The result refers into `object`, so the object must outlive it.
const Json& required(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) {
    throw ReminderEntryError(std::string("time reminder entry lacks \"") + key + "\"");
  }
  return *found;
}

// The type test is strict: 5 passes, while 5.0 and "5" throw.
std::int64_t requiredInt(const Json& object, const char* key) {
  const Json& value = required(object, key);
  if (!value.is_number_integer()) {
    throw ReminderEntryError(std::string("time reminder entry: \"") + key + "\" is not an integer");
  }
  return value.get<std::int64_t>();
}

// Absent and null both read as none, which matches the null optionalValue writes; a present value
// of another type still throws.
std::optional<std::int64_t> optionalInt(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_number_integer()) {
    throw ReminderEntryError(std::string("time reminder entry: \"") + key + "\" is not an integer");
  }
  return found->get<std::int64_t>();
}

Json optionalValue(const std::optional<std::int64_t>& value) { return value ? Json(*value) : Json(nullptr); }

}  // namespace

// An entry shorter than two characters, even an empty one, equals none of the prefixes and so
// counts as time.
bool isTimeReminderEntry(std::string_view entry) {
  const std::string_view prefix = entry.substr(0, 2);
  return prefix != "F:" && prefix != "D:" && prefix != "E:" && prefix != "I:";
}

std::string timeReminderEntry(const TimeReminder& reminder) {
  // ordered_json keeps insertion order, so the order of these assignments is the key order of the
  // stored text.
  Json object = Json::object();
  object["note"] = reminder.title;
  object["enabled"] = reminder.enabled;
  object["durations"] = reminder.leadOffsets;
  Json times = Json::array();
  for (const ScheduledReminderNotification& notification : reminder.scheduled) {
    times.push_back(Json{{"dateTime", notification.dateTimeMs}, {"id", notification.id}});
  }
  object["times"] = std::move(times);
  object["hour"] = reminder.hour;
  object["minute"] = reminder.minute;
  object["second"] = reminder.second;
  object["dateYear"] = optionalValue(reminder.year);
  object["dateMonth"] = optionalValue(reminder.month);
  object["dateDay"] = optionalValue(reminder.day);
  // Unlike the date parts, which are written as null when unset, this key is left out when there
  // is no plan.
  if (reminder.planId) object["linkedPlanSid"] = *reminder.planId;
  return "T:" + object.dump();
}

TimeReminder readTimeReminderEntry(std::string_view entry) {
  Json object;
  try {
    // On an entry shorter than two characters substr(2) would throw std::out_of_range, which the
    // handler below does not catch, so the parser gets an empty text instead.
    object = base::parseJson<Json>(entry.size() >= 2 ? entry.substr(2) : std::string_view());
  } catch (const nlohmann::json::exception& error) {
    throw ReminderEntryError(std::string("time reminder entry is not JSON: ") + error.what());
  }
  if (!object.is_object()) throw ReminderEntryError("time reminder entry is not a JSON object");

  TimeReminder reminder;
  // Each value's type is tested before get, so a mismatch is reported as ReminderEntryError and
  // not as the JSON library's own exception.
  const Json& note = required(object, "note");
  if (!note.is_string()) throw ReminderEntryError("time reminder entry: \"note\" is not a text");
  reminder.title = note.get<std::string>();
  const Json& enabled = required(object, "enabled");
  if (!enabled.is_boolean()) throw ReminderEntryError("time reminder entry: \"enabled\" is not a flag");
  reminder.enabled = enabled.get<bool>();

  const Json& durations = required(object, "durations");
  if (!durations.is_array()) throw ReminderEntryError("time reminder entry: \"durations\" is not a list");
  for (const Json& lead : durations) {
    if (!lead.is_number_integer()) throw ReminderEntryError("time reminder entry: a duration is not an integer");
    reminder.leadOffsets.push_back(lead.get<std::int64_t>());
  }
  const Json& times = required(object, "times");
  if (!times.is_array()) throw ReminderEntryError("time reminder entry: \"times\" is not a list");
  for (const Json& time : times) {
    if (!time.is_object()) throw ReminderEntryError("time reminder entry: a scheduled time is not an object");
    // Braced initialisation follows the field order of ScheduledReminderNotification: the time
    // first, then the id.
    reminder.scheduled.push_back({requiredInt(time, "dateTime"), requiredInt(time, "id")});
  }

  reminder.hour = requiredInt(object, "hour");
  reminder.minute = requiredInt(object, "minute");
  reminder.second = requiredInt(object, "second");
  reminder.year = optionalInt(object, "dateYear");
  reminder.month = optionalInt(object, "dateMonth");
  reminder.day = optionalInt(object, "dateDay");
  if (const auto plan = object.find("linkedPlanSid"); plan != object.end() && !plan->is_null()) {
    if (!plan->is_string()) throw ReminderEntryError("time reminder entry: \"linkedPlanSid\" is not a text");
    reminder.planId = plan->get<std::string>();
  }
  return reminder;
}

// Each entry becomes a JSON string, so the quotes inside its own JSON are escaped; no entries give
// "[]".
std::string reminderListText(const std::vector<std::string>& entries) { return Json(entries).dump(); }

// One element that is not a text fails the whole list. The entries' kinds are not examined here.
std::vector<std::string> reminderListEntries(std::string_view text) {
  Json list;
  try {
    list = base::parseJson<Json>(text);
  } catch (const nlohmann::json::exception& error) {
    throw ReminderEntryError(std::string("stored reminders are not JSON: ") + error.what());
  }
  if (!list.is_array()) throw ReminderEntryError("stored reminders are not a list");
  std::vector<std::string> entries;
  for (const Json& entry : list) {
    if (!entry.is_string()) throw ReminderEntryError("a stored reminder is not a text");
    entries.push_back(entry.get<std::string>());
  }
  return entries;
}

}  // namespace orvane::user_data
