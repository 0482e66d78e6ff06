#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "weather/range_planner/core/range_chart_series.h"
#include "weather/range_planner/core/weather_range_plan.h"
#include "weather/range_planner/range_plan_chart_card_state.h"

namespace orvane::weather {

class RangePlanChartCard;

// The label of a target: "Auto", "Sun", "Moon", "Milky Way".
QString rangeTargetLabel(WeatherRangeTarget target, const common::AppLocalizations& messages);
// The summary sentence of a plan.
QString rangeSummaryText(const WeatherRangePlan& plan, const common::AppLocalizations& messages);

// The pill of a verdict: its word (GO, MAYBE, SKIP) in 13 px extra bold on its colour at 16 %, edged at 50 %.
QWidget* buildVerdictBadge(Verdict verdict, QWidget* parent);

// What the plan section shows besides the plan.
struct RangePlanSectionInputs {
  std::vector<ModelHourSeries> series;
  RangeCloudView cloudView = RangeCloudView::cover;
  bool overheadLoading = false;
  bool overheadFailed = false;
  std::shared_ptr<const RangePlanChartCardState> cardState;
  std::function<void(RangeCloudView)> onCloudViewChanged;
  // The card of the previous build, unparented: kept when it would show the
  // same, else deleted.
  RangePlanChartCard* previousCard = nullptr;
};

// The plan section: the verdict badge beside the summary and the detail line
// (target · start-end · confidence), the hour card, then the tiles. Sets
// `shownCard` to the hour card it holds.
QWidget* buildRangePlanSection(const WeatherRangePlan& plan, RangePlanSectionInputs inputs, QWidget* parent,
                               RangePlanChartCard** shownCard = nullptr);

}  // namespace orvane::weather
