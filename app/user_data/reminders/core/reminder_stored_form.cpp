/*
 * Turns reminders into prefixed JSON texts and back. Encoding joins the kind's prefix to an
 * ordered object; decoding picks the kind from the prefix, parses the rest, then reads the kind's
 * own keys before the common ones. The small readers in the unnamed namespace check a value's type
 * and range before converting it and report a bad one through refuse, which names the key. The
 * list functions wrap and unwrap entry texts without decoding them.
 */
#include "user_data/reminders/core/reminder_stored_form.h"

#include <limits>

#include "base/json_parse.h"

namespace orvane::user_data {
namespace {

using Json = nlohmann::ordered_json;

// The final return covers a value outside the enumerators and agrees with kindOfPrefix, which also
// falls back to the time kind.
std::string_view prefixOf(ReminderKind kind) {
  switch (kind) {
    case ReminderKind::time: return "T:";
    case ReminderKind::interval: return "I:";
    case ReminderKind::event: return "E:";
    case ReminderKind::flare: return "F:";
    case ReminderKind::tide: return "D:";
  }
  return "T:";
}

// Must stay the inverse of prefixOf: a kind added there alone would be read back as a time
// reminder. An empty or one-character prefix also ends up as time.
ReminderKind kindOfPrefix(std::string_view prefix) {
  if (prefix == "F:") return ReminderKind::flare;
  if (prefix == "D:") return ReminderKind::tide;
  if (prefix == "E:") return ReminderKind::event;
  if (prefix == "I:") return ReminderKind::interval;
  return ReminderKind::time;
}

[[noreturn]] void refuse(const char* key, const char* what) {
  throw ReminderEntryError(std::string("reminder entry: \"") + key + "\" " + what);
}

// A JSON null counts as absent, which is how the unset date parts written by optionalValue come
// back as none. The pointer leads into the object and is valid only while that object lives
// unchanged.
const Json* present(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

const Json& required(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (value == nullptr) refuse(key, "is missing");
  return *value;
}

std::int64_t integerOf(const Json& value, const char* key) {
  if (!value.is_number_integer()) refuse(key, "is not an integer");
  // The parser keeps non-negative integers as unsigned, so 9223372036854775808 would turn negative
  // in the conversion below without this check.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
    refuse(key, "is out of range");
  }
  return value.get<std::int64_t>();
}

// Compares in 64 bits before narrowing, so 2147483648 is refused instead of wrapping.
int smallIntegerOf(const Json& value, const char* key) {
  const std::int64_t number = integerOf(value, key);
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
    refuse(key, "is out of range");
  }
  return static_cast<int>(number);
}

std::optional<int> optionalSmallInteger(const Json& object, const char* key) {
  const Json* value = present(object, key);
  if (value == nullptr) return std::nullopt;
  return smallIntegerOf(*value, key);
}

// Writes an explicit null for an unset value, so the date keys are in the object either way.
Json optionalValue(const std::optional<int>& value) { return value ? Json(*value) : Json(nullptr); }

void writeTimeFields(Json& object, const TimeReminderFields& time) {
  object["hour"] = time.hour;
  object["minute"] = time.minute;
  object["second"] = time.second;
  object["dateYear"] = optionalValue(time.dateYear);
  object["dateMonth"] = optionalValue(time.dateMonth);
  object["dateDay"] = optionalValue(time.dateDay);
  // Unlike the date parts, an unset sid leaves its key out altogether.
  if (time.linkedPlanSid) object["linkedPlanSid"] = *time.linkedPlanSid;
}

TimeReminderFields readTimeFields(const Json& object) {
  TimeReminderFields time;
  if (const Json* sid = present(object, "linkedPlanSid")) {
    if (!sid->is_string()) refuse("linkedPlanSid", "is not a text");
    time.linkedPlanSid = sid->get<std::string>();
  }
  time.hour = smallIntegerOf(required(object, "hour"), "hour");
  time.minute = smallIntegerOf(required(object, "minute"), "minute");
  time.second = smallIntegerOf(required(object, "second"), "second");
  time.dateYear = optionalSmallInteger(object, "dateYear");
  time.dateMonth = optionalSmallInteger(object, "dateMonth");
  time.dateDay = optionalSmallInteger(object, "dateDay");
  return time;
}

}  // namespace

// The JSON type keeps insertion order, so the order of these assignments is the order of keys in
// the stored text.
Json reminderObject(const StoredReminder& reminder) {
  Json object = Json::object();
  object["note"] = reminder.note;
  object["enabled"] = reminder.enabled;
  object["durations"] = reminder.durations;
  // Decoding refuses a "times" that is not a list, so any other value is written as an empty one.
  object["times"] = reminder.times.is_array() ? reminder.times : Json::array();
  switch (reminder.kind) {
    case ReminderKind::time: writeTimeFields(object, reminder.time); break;
    case ReminderKind::interval:
      writeTimeFields(object, reminder.time);
      object["day"] = reminder.interval.day;
      object["count"] = reminder.interval.count;
      break;
    case ReminderKind::event: object["type"] = reminder.eventType; break;
    case ReminderKind::flare:
      // Stored as the enumerator's index (m is 1), so reordering FlareClass would change the
      // meaning of saved entries.
      object["threshold"] = static_cast<int>(reminder.flare.threshold);
      object["lastNotified"] = reminder.flare.lastNotified;
      break;
    case ReminderKind::tide:
      object["target"] = reminder.tide.target;
      object["height"] = reminder.tide.height;
      object["unit"] = reminder.tide.unit;
      object["lead"] = reminder.tide.lead;
      break;
  }
  return object;
}

std::string encodeStoredReminder(const StoredReminder& reminder) {
  // An otherwise default event reminder of type 3 becomes
  // E:{"note":"","enabled":false,"durations":[0],"times":[],"type":3}.
  return std::string(prefixOf(reminder.kind)) + reminderObject(reminder).dump();
}

StoredReminder decodeStoredReminder(std::string_view entry) {
  StoredReminder reminder;
  reminder.kind = kindOfPrefix(entry.substr(0, 2));
  Json object;
  try {
    // On an entry shorter than two characters substr(2) would throw std::out_of_range, which the
    // handler below does not catch, so an empty view is parsed instead.
    object = base::parseJson<Json>(entry.size() >= 2 ? entry.substr(2) : std::string_view());
  } catch (const nlohmann::json::exception& error) {
    throw ReminderEntryError(std::string("reminder entry is not JSON: ") + error.what());
  }
  if (!object.is_object()) throw ReminderEntryError("reminder entry is not a JSON object");

  // The kind's keys come first, so an entry with both a bad "type" and a missing "note" is
  // reported for "type".
  switch (reminder.kind) {
    case ReminderKind::flare: {
      const Json* threshold = present(object, "threshold");
      // A missing or null threshold means index 1, the same class m that FlareReminderFields
      // starts with.
      const int index = threshold ? smallIntegerOf(*threshold, "threshold") : 1;
      // Checked before the cast, so that only the three enumerators can result.
      if (index < 0 || index > 2) refuse("threshold", "is not a flare class");
      reminder.flare.threshold = static_cast<FlareClass>(index);
      const Json* last = present(object, "lastNotified");
      reminder.flare.lastNotified = last ? integerOf(*last, "lastNotified") : 0;
      break;
    }
    case ReminderKind::tide: {
      const Json* target = present(object, "target");
      reminder.tide.target = target ? integerOf(*target, "target") : 0;
      if (const Json* height = present(object, "height")) {
        // Whole numbers are accepted too: a stored 2 reads as 2.0. Without the key the struct's
        // default height stays.
        if (!height->is_number()) refuse("height", "is not a number");
        reminder.tide.height = height->get<double>();
      }
      if (const Json* unit = present(object, "unit")) {
        // A unit that is not a text is kept as its JSON text, so the number 3 becomes "3".
        reminder.tide.unit = unit->is_string() ? unit->get<std::string>() : unit->dump();
      }
      const Json* lead = present(object, "lead");
      reminder.tide.lead = lead ? integerOf(*lead, "lead") : 60;
      break;
    }
    case ReminderKind::event: {
      const int type = smallIntegerOf(required(object, "type"), "type");
      // Valid indexes run from 0 to 41.
      if (type < 0 || type >= kStoredEventTypeCount) refuse("type", "is not an event type");
      reminder.eventType = type;
      break;
    }
    case ReminderKind::interval:
      reminder.interval.day = smallIntegerOf(required(object, "day"), "day");
      reminder.interval.count = smallIntegerOf(required(object, "count"), "count");
      reminder.time = readTimeFields(object);
      break;
    case ReminderKind::time: reminder.time = readTimeFields(object); break;
  }

  const Json& note = required(object, "note");
  if (!note.is_string()) refuse("note", "is not a text");
  reminder.note = note.get<std::string>();
  const Json& enabled = required(object, "enabled");
  if (!enabled.is_boolean()) refuse("enabled", "is not a flag");
  reminder.enabled = enabled.get<bool>();
  const Json& times = required(object, "times");
  // Only the list itself is checked; its elements are taken over as they are.
  if (!times.is_array()) refuse("times", "is not a list");
  reminder.times = times;
  const Json& durations = required(object, "durations");
  if (!durations.is_array()) refuse("durations", "is not a list");
  // A new StoredReminder already holds one lead of 0; without clearing, a stored [300] would be
  // read as [0, 300].
  reminder.durations.clear();
  for (const Json& lead : durations) reminder.durations.push_back(integerOf(lead, "durations"));
  return reminder;
}

// Each entry is a JSON string that itself contains JSON, so its quotes are escaped once more in
// the result.
std::string reminderListText(const std::vector<std::string>& entries) { return Json(entries).dump(); }

std::vector<std::string> reminderListEntries(std::string_view text) {
  Json list;
  try {
    list = base::parseJson<Json>(text);
  } catch (const nlohmann::json::exception& error) {
    throw ReminderEntryError(std::string("stored reminders are not JSON: ") + error.what());
  }
  if (!list.is_array()) throw ReminderEntryError("stored reminders are not a list");
  std::vector<std::string> entries;
  // One element that is not a text fails the whole list; no partial result is returned.
  for (const Json& entry : list) {
    if (!entry.is_string()) throw ReminderEntryError("a stored reminder is not a text");
    entries.push_back(entry.get<std::string>());
  }
  return entries;
}

}  // namespace orvane::user_data
