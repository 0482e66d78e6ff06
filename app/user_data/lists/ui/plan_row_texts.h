#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QWidget;

#include "common/format/format_context.h"
#include "common/l10n/app_localizations.h"
#include "user_data/lists/plan_list_filter.h"
#include "user_data/lists/ui/plan_list_card.h"
#include "user_data/plans/zoned_time_formatter.h"

namespace orvane::user_data {

// What the texts of a folder or plan row depend on besides the row.
struct PlanRowTextContext {
  const PlanRowSet* set = nullptr;
  PlanFilterInputs filter{};    // level, date filter, sort key, now, reference
  bool groupingActive = false;  // no sort chosen and no search text
  common::FormatContext format{};
  const common::AppLocalizations* messages = nullptr;  // the application's catalogue

  // The Recently Modified tab while grouping.
  bool groupedRecent() const { return groupingActive && filter.dateFilter == DateFilter::all; }
  // Upcoming or Past while grouping.
  bool groupedByDate() const { return groupingActive && filter.dateFilter != DateFilter::all; }
};

// The zone of a row's place (the device's without a position or a zone there).
ZonedTimeFormatter rowZone(const UserDataListRow& row);

// "Modified " and the clock time for today or yesterday, else the short date
// (with the year outside the current one), in the device's zone.
std::string modifiedAtText(const PlanRowTextContext& context, std::int64_t modifiedMs);

// The date and clock time of the row's reference shot in the zone of the row
// that holds it; in the folder list "Last ..." before now, else "Next ...".
std::optional<std::string> shotWhenText(const UserDataListRow& row, const PlanRowTextContext& context);

// The folder's line of its reference shot, as the view shows it.
std::optional<std::string> folderTimeLine(const UserDataListRow& row, const PlanRowTextContext& context);

// A plan's time in its zone, unless the view is grouped by date.
std::optional<std::string> plannedTimeLine(const UserDataListRow& row, const PlanRowTextContext& context);

// The subtitle lines of a row (the card joins them with " · ").
std::vector<std::string> planRowSubtitleLines(const UserDataListRow& row, const PlanRowTextContext& context);

// The date badge at the row's leading edge; none in the grouped recent view
// and for a row without a reference shot.
std::optional<PlanRowDateBadge> rowDateBadge(const UserDataListRow& row, const PlanRowTextContext& context);

// The badge's width, logical pixels: "88:88" in the badge's main text
// style (the base size, weight 700) and 6 more, at least 32.
int dateBadgeWidth(const QWidget* context);

// A plan's time with its zone name, for a plan list row whose plan time is above 0.
std::optional<std::string> planRowTimeText(const UserDataListRow& row, const PlanRowTextContext& context);

}  // namespace orvane::user_data
