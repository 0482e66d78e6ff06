#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "user_data/landmark_plans/ports.h"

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

// Schedules one notification per lead (the lead times, else the first lead)
// before each entry's start and keeps each entry as a time reminder that
// replaces its plan's earlier one. Past leads are skipped; without permission
// the reminder is kept switched off. While `context` is shown, the summary
// is told in a snack. Answers the counts.
QCoro::Task<ShotReminderSummary> scheduleShotReminders(const QWidget* context, std::chrono::seconds firstLead,
                                                       std::vector<ShotReminderEntry> entries,
                                                       std::optional<std::vector<std::chrono::seconds>> leadTimes = {});

// The same for the shots a batch save drafted, at their first lead only.
QCoro::Task<> scheduleShotDraftReminders(QWidget* context, std::chrono::seconds lead,
                                         std::vector<user_data::PlanShotDraft> drafts);

}  // namespace orvane::home
