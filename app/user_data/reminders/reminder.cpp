/*
 * Keeps the alarm objects and turns them into their stored form and back. A reminder is flattened
 * into one StoredReminder that has a part for each kind, and reading it picks the class by the
 * stored kind and refills the same parts. The factories fill in clock fields from local time and
 * leave a new reminder switched off, while the time checks compare against a replaceable clock,
 * except for the tide check, which asks the system. Nothing here schedules or saves.
 */
#include "user_data/reminders/reminder.h"

#include <algorithm>

namespace orvane::user_data {
namespace {

// The static lives inside the function, so it exists whenever it is first asked for, even during
// the start-up of other globals. Until a clock is set the function is empty, and reminderNow falls
// back to the system time.
std::function<base::DateTime()>& reminderClock() {
  static std::function<base::DateTime()> clock;
  return clock;
}

void copyCommon(const Reminder& from, StoredReminder& to) {
  to.note = from.note;
  to.enabled = from.enabled;
  to.durations = from.durations.leads();
  to.times = from.times;
}

}  // namespace

// Sorting after each insertion keeps the list ascending: adding 600 to [0, 3600] gives [0, 600,
// 3600]. assign does no such sorting, so its callers must pass the leads in order and without
// duplicates.
void ReminderLeadList::addLead(std::int64_t seconds) {
  if (std::find(leads_.begin(), leads_.end(), seconds) != leads_.end()) return;
  leads_.push_back(seconds);
  std::sort(leads_.begin(), leads_.end());
  notifyChanged();
}

void ReminderLeadList::removeLead(std::int64_t seconds) {
  const auto found = std::find(leads_.begin(), leads_.end(), seconds);
  if (found == leads_.end()) return;
  leads_.erase(found);
  notifyChanged();
}

nlohmann::ordered_json reminderTimeEntry(std::int64_t dateTimeMs, std::int64_t id) {
  return nlohmann::ordered_json{{"dateTime", dateTimeMs}, {"id", id}};
}

base::DateTime reminderNow() { return reminderClock() ? reminderClock()() : base::DateTime::now(); }

void setReminderClock(std::function<base::DateTime()> clock) { reminderClock() = std::move(clock); }

std::shared_ptr<TimeReminder> newTimeReminderAt(const base::DateTime& at) {
  const base::DateTime local = at.toLocal();
  auto reminder = std::make_shared<TimeReminder>();
  reminder->hour = local.hour();
  reminder->minute = local.minute();
  reminder->second = 0;
  return reminder;
}

// Splits the total by successive remainders, the inverse of intervalSeconds: 93784 seconds become
// 1 day, 2 hours, 3 minutes and 4 seconds.
std::shared_ptr<IntervalReminder> newIntervalReminderFrom(base::Duration interval) {
  const std::int64_t total = interval.inSeconds();
  auto reminder = std::make_shared<IntervalReminder>();
  reminder->day = static_cast<int>(total / 86400);
  reminder->hour = static_cast<int>(total % 86400 / 3600);
  reminder->minute = static_cast<int>(total % 3600 / 60);
  reminder->second = static_cast<int>(total % 60);
  reminder->count = 10;
  return reminder;
}

std::shared_ptr<TimeReminder> newTimeReminderOn(const base::DateTime& at) {
  const base::DateTime local = at.toLocal();
  auto reminder = newTimeReminderAt(local);
  reminder->dateYear = static_cast<int>(local.year());
  reminder->dateMonth = local.month();
  reminder->dateDay = local.day();
  return reminder;
}

std::shared_ptr<TimeReminder> newShotTimeReminder(const std::string& title, std::int64_t timeMs,
                                                  const std::string& sid, base::Duration lead) {
  const base::DateTime local = base::DateTime::fromMillisecondsSinceEpoch(timeMs);
  auto reminder = newTimeReminderOn(local);
  // Set again because newTimeReminderOn leaves the second at 0.
  reminder->second = local.second();
  reminder->note = title;
  reminder->linkedPlanSid = sid;
  // Replaces the lead 0 that a fresh list starts with, so the shot is announced just once, ahead
  // of its time.
  reminder->durations.assign({lead.inSeconds()});
  return reminder;
}

StoredReminder storedFormOf(const Reminder& reminder) {
  StoredReminder stored;
  stored.kind = reminder.kind();
  copyCommon(reminder, stored);
  // This cast also succeeds for an interval reminder, which derives from TimeReminder, so such a
  // reminder fills both the time and the interval part. reminderFromStored must read both back.
  if (const auto* time = dynamic_cast<const TimeReminder*>(&reminder)) stored.time = *time;
  if (const auto* interval = dynamic_cast<const IntervalReminder*>(&reminder)) stored.interval = *interval;
  if (const auto* event = dynamic_cast<const EventReminder*>(&reminder)) stored.eventType = static_cast<int>(event->type);
  if (const auto* flare = dynamic_cast<const FlareReminder*>(&reminder)) stored.flare = *flare;
  if (const auto* tide = dynamic_cast<const TideReminder*>(&reminder)) stored.tide = *tide;
  return stored;
}

std::shared_ptr<Reminder> reminderFromStored(const StoredReminder& stored) {
  std::shared_ptr<Reminder> reminder;
  switch (stored.kind) {
    case ReminderKind::time: {
      auto time = std::make_shared<TimeReminder>();
      static_cast<TimeReminderFields&>(*time) = stored.time;
      reminder = time;
      break;
    }
    case ReminderKind::interval: {
      auto interval = std::make_shared<IntervalReminder>();
      static_cast<TimeReminderFields&>(*interval) = stored.time;
      static_cast<IntervalReminderFields&>(*interval) = stored.interval;
      reminder = interval;
      break;
    }
    case ReminderKind::event:
      reminder = std::make_shared<EventReminder>(static_cast<EventType>(stored.eventType));
      break;
    case ReminderKind::flare: {
      auto flare = std::make_shared<FlareReminder>();
      static_cast<FlareReminderFields&>(*flare) = stored.flare;
      reminder = flare;
      break;
    }
    case ReminderKind::tide: {
      auto tide = std::make_shared<TideReminder>();
      static_cast<TideReminderFields&>(*tide) = stored.tide;
      reminder = tide;
      break;
    }
  }
  // The shared fields come last, once the kind has decided which object exists. assign raises no
  // notification, which suits an object that has no listeners yet.
  reminder->note = stored.note;
  reminder->enabled = stored.enabled;
  reminder->durations.assign(stored.durations);
  reminder->times = stored.times;
  return reminder;
}

std::string encodeReminderEntry(const Reminder& reminder) { return encodeStoredReminder(storedFormOf(reminder)); }

std::shared_ptr<Reminder> decodeReminderEntry(std::string_view entry) {
  return reminderFromStored(decodeStoredReminder(entry));
}

nlohmann::ordered_json reminderToJson(const Reminder& reminder) { return reminderObject(storedFormOf(reminder)); }

// An empty lead list counts as one because scheduling treats it as the single lead 0.
std::size_t notificationCount(const Reminder& reminder) {
  return reminder.durations.empty() ? 1 : reminder.durations.leads().size();
}

bool noTimeHasPassed(const Reminder& reminder) {
  const std::int64_t now = reminderNow().millisecondsSinceEpoch();
  for (const auto& entry : reminder.times) {
    const auto at = entry.find("dateTime");
    // Only a time strictly before now counts as passed; an entry without a numeric dateTime is
    // ignored, and an empty times gives true.
    if (at != entry.end() && at->is_number() && at->get<double>() < double(now)) return false;
  }
  return true;
}

base::DateTime tideTime(const TideReminder& reminder) {
  return base::DateTime::fromMillisecondsSinceEpoch(reminder.target, true).toLocal();
}

// The lead is in minutes here, unlike the leads of durations, which are seconds: a tide at 14:00
// with lead 30 fires at 13:30.
base::DateTime tideFireTime(const TideReminder& reminder) {
  return tideTime(reminder).subtract(base::Duration::minutes(reminder.lead));
}

bool isTidePast(const TideReminder& reminder) {
  return reminder.target < base::DateTime::now().millisecondsSinceEpoch();
}

std::string_view flareClassLetter(FlareClass threshold) {
  switch (threshold) {
    case FlareClass::c: return "C";
    case FlareClass::m: return "M";
    case FlareClass::x: return "X";
  }
  return "M";
}

}  // namespace orvane::user_data
