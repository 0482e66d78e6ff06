#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "user_data/plans/time_reminder.h"

class QWidget;

namespace orvane::home {

// A planned shot to be reminded of.
struct ShotReminderEntry {
  std::string title{};
  base::DateTime start{};
  std::optional<std::string> planId{};
};

// Counts of one scheduling run, as the summary tells them.
struct ShotReminderSummary {
  int scheduled = 0;
  int skipped = 0;  // leads whose time had already passed
  int failed = 0;
};

// The first time reminder linked to the plan, or none (also without the
// reminder service).
std::shared_ptr<user_data::TimeReminder> timeReminderForPlan(const std::string& planId);

// A new time reminder at the entry's start in local time (seconds 0), noted
// with its title and linked to its plan, with the one lead.
user_data::TimeReminder newShotTimeReminder(const ShotReminderEntry& entry, std::chrono::seconds firstLead);

// Schedules one notification per lead (the lead times, else the first lead)
// before each entry's start and keeps each entry as a time reminder that
// replaces its plan's earlier one. Past leads are skipped; without permission
// the reminder is kept switched off. While `context` is shown, the summary
// is told in a snack. Answers the counts.
QCoro::Task<ShotReminderSummary> scheduleShotReminders(const QWidget* context, std::chrono::seconds firstLead,
                                                       std::vector<ShotReminderEntry> entries,
                                                       std::optional<std::vector<std::chrono::seconds>> leadTimes = {});

// Switches off and removes the time reminders linked to any of the plans.
QCoro::Task<> removeRemindersLinkedTo(std::vector<std::string> planIds);

// The id the next notification gets, and the counter moved past it
// (back to 0 after 2147483647).
std::int64_t takeNotificationId();

}  // namespace orvane::home
