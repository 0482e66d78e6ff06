#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "astronomy/sky/sky_event_type.h"
#include "base/date_time.h"
#include "common/state/coalesced_notifier.h"
#include "user_data/reminders/core/reminder_stored_form.h"

namespace orvane::user_data {

using astro::sky::EventType;

// The heads-up leads of a reminder, whole seconds before its occurrence (0 is
// at the occurrence), ascending and without duplicates. A fresh list holds
// the single lead 0. Changes are stored with the reminder list.
class ReminderLeadList : public common::CoalescedNotifier {
 public:
  ReminderLeadList() = default;
  explicit ReminderLeadList(std::vector<std::int64_t> leads) : leads_(std::move(leads)) {}

  const std::vector<std::int64_t>& leads() const { return leads_; }
  bool empty() const { return leads_.empty(); }
  // Appends the lead and sorts, notifying; nothing when it is already there.
  void addLead(std::int64_t seconds);
  // Removes the lead, notifying only when it was there.
  void removeLead(std::int64_t seconds);
  // Replaces the whole list as read (no notification).
  void assign(std::vector<std::int64_t> leads) { leads_ = std::move(leads); }

 private:
  std::vector<std::int64_t> leads_{0};
};

// A user's alarm turned into local notifications. Listeners are told when a
// field changes through the scheduling, the list panel or the editor pages.
class Reminder : public common::CoalescedNotifier {
 public:
  ~Reminder() override = default;
  virtual ReminderKind kind() const = 0;

  std::string note{};
  bool enabled = false;
  ReminderLeadList durations{};
  // The notifications scheduled now, ascending: objects {"dateTime" (ms since
  // the epoch), "id"} as written by the scheduling.
  nlohmann::ordered_json times = nlohmann::ordered_json::array();
};

class TimeReminder : public Reminder, public TimeReminderFields {
 public:
  ReminderKind kind() const override { return ReminderKind::time; }
  bool hasDate() const { return dateYear && dateMonth && dateDay; }
};

// Repeats `count` times at an interval of day + hour:minute:second.
class IntervalReminder : public TimeReminder, public IntervalReminderFields {
 public:
  ReminderKind kind() const override { return ReminderKind::interval; }
  // The interval in whole seconds.
  std::int64_t intervalSeconds() const {
    return std::int64_t(day) * 86400 + std::int64_t(hour) * 3600 + std::int64_t(minute) * 60 + second;
  }
};

class EventReminder : public Reminder {
 public:
  explicit EventReminder(EventType eventType = EventType::Sunset) : type(eventType) {}
  ReminderKind kind() const override { return ReminderKind::event; }
  EventType type;
};

class FlareReminder : public Reminder, public FlareReminderFields {
 public:
  ReminderKind kind() const override { return ReminderKind::flare; }
};

class TideReminder : public Reminder, public TideReminderFields {
 public:
  ReminderKind kind() const override { return ReminderKind::tide; }
};

// One entry of times.
nlohmann::ordered_json reminderTimeEntry(std::int64_t dateTimeMs, std::int64_t id);

// The reminders' notion of now: the system's time until start-up makes it
// the planning time.
base::DateTime reminderNow();
void setReminderClock(std::function<base::DateTime()> clock);

// New reminders (note "", off, leads [0], no times unless said).
// The hour and minute of `at` (local), second 0, no date, no plan.
std::shared_ptr<TimeReminder> newTimeReminderAt(const base::DateTime& at);
// day = whole days of the duration; hour, minute, second the rest; count 10.
std::shared_ptr<IntervalReminder> newIntervalReminderFrom(base::Duration interval);
// At the local date-time: hour, minute, second 0, and its date.
std::shared_ptr<TimeReminder> newTimeReminderOn(const base::DateTime& at);
// The reminder of a saved shot: dated at the shot's local time (with its
// second), noted with the title, linked to the sid, with the one lead.
std::shared_ptr<TimeReminder> newShotTimeReminder(const std::string& title, std::int64_t timeMs,
                                                  const std::string& sid, base::Duration lead);

// The stored form of a reminder, and a reminder made from one.
StoredReminder storedFormOf(const Reminder& reminder);
std::shared_ptr<Reminder> reminderFromStored(const StoredReminder& stored);

// The entry text of a reminder, and the reminder of an entry (throws
// ReminderEntryError, see decodeStoredReminder).
std::string encodeReminderEntry(const Reminder& reminder);
std::shared_ptr<Reminder> decodeReminderEntry(std::string_view entry);
nlohmann::ordered_json reminderToJson(const Reminder& reminder);

// 1 for an empty lead list, else the number of leads.
std::size_t notificationCount(const Reminder& reminder);
// True when no entry of times lies before the reminder clock's now.
bool noTimeHasPassed(const Reminder& reminder);

// The tide's local time, the time its notification fires (lead minutes
// earlier), and whether the tide lies before the system clock's now.
base::DateTime tideTime(const TideReminder& reminder);
base::DateTime tideFireTime(const TideReminder& reminder);
bool isTidePast(const TideReminder& reminder);

// "C", "M" or "X".
std::string_view flareClassLetter(FlareClass threshold);

}  // namespace orvane::user_data
