/*
 * Lays out the sheet's column and refreshes it from one set of inputs. The header, rules line,
 * status and details are thrown away and built again on each update, while the heat map, chart and
 * legend are made once and kept. YearVisibilitySheetBody::setInputs() fills its own parts, then
 * passes the same inputs to YearVisibilityContent, which is hidden while there is no year.
 */
#include "planning/deep_sky/ui/year_visibility_sheet_body.h"

#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/section_title.h"
#include "planning/deep_sky/ui/hours_per_night_chart.h"
#include "planning/deep_sky/ui/year_visibility_card_body.h"
#include "planning/deep_sky/ui/year_visibility_heat_map.h"
#include "planning/deep_sky/ui/year_visibility_legend.h"
#include "planning/deep_sky/ui/year_visibility_sheet_parts.h"

namespace orvane::planning {

YearVisibilityContent::YearVisibilityContent(QWidget* parent)
    : QWidget(parent),
      heatMap_(new YearVisibilityHeatMap(this)),
      hoursChart_(new HoursPerNightChart(false, this)),
      details_(new QVBoxLayout) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // The charts call through the member, which each update replaces.
  const auto select = [this](int night) {
    // Empty until the first setInputs(), hence the test.
    if (onSelectNight_) onSelectNight_(night);
  };
  heatMap_->setOnSelectNight(select);
  hoursChart_->setOnSelectNight(select);
  column->addWidget(heatMap_);
  column->addWidget(new YearVisibilityLegend(this));
  column->addWidget(new common::SectionTitle(common::viewMessage(this, "annual_visibility_hours_title"), this));
  column->addWidget(hoursChart_);
  details_->setContentsMargins(0, 0, 0, 0);
  details_->setSpacing(10);
  // Until this call the details layout has no parent; adding it gives it to the column, and with
  // it the widgets put in later.
  column->addLayout(details_);
}

void YearVisibilityContent::setInputs(const YearVisibilitySheetInputs& inputs) {
  onSelectNight_ = inputs.onSelectNight;
  // The charts are updated in place, so a drag across the nights keeps the widget it began on.
  heatMap_->setVisibility(inputs.visibility);
  heatMap_->setSelectedNight(inputs.selectedNight);
  hoursChart_->setVisibility(inputs.visibility);
  hoursChart_->setSelectedNight(inputs.selectedNight);
  // Cleared before the test for a year, so the details of the last year do not stay behind when
  // there is none.
  common::clearLayout(details_);
  if (!inputs.visibility) return;
  const NightTargetYear& visibility = *inputs.visibility;
  const int nights = static_cast<int>(visibility.nights.size());
  // The index is checked against the year at hand: night 365 exists in a year of 366 nights but
  // not in one of 365, where the detail is left out.
  if (inputs.selectedNight && *inputs.selectedNight >= 0 && *inputs.selectedNight < nights) {
    details_->addWidget(new AnnualVisibilityNightDetail(visibility, *inputs.selectedNight, inputs.onGoToNight, this));
  }
  details_->addWidget(new AnnualVisibilitySummary(visibility, this));
  // Leaves out the heading too, so it does not stand over an empty list.
  if (visibility.bestWeeks.empty()) return;
  auto* weeks = new QWidget(this);
  weeks->setObjectName(QStringLiteral("bestWeeks"));
  auto* column = new QVBoxLayout(weeks);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(new common::SectionTitle(common::viewMessage(this, "annual_visibility_best_weeks"), weeks));
  for (const NightTargetWeek& week : visibility.bestWeeks) {
    column->addWidget(new BestWeekRow(visibility.year, week, visibility.rules.planet, inputs.onSelectNight, weeks));
  }
  details_->addWidget(weeks);
}

// The header and the status have layouts of their own, so clearing either leaves content_ alone.
YearVisibilitySheetBody::YearVisibilitySheetBody(QWidget* parent)
    : QWidget(parent), top_(new QVBoxLayout), status_(new QVBoxLayout), content_(new YearVisibilityContent(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 4, 16, 24);
  column->setSpacing(12);
  top_->setContentsMargins(0, 0, 0, 0);
  top_->setSpacing(8);
  status_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(top_);
  column->addLayout(status_);
  column->addWidget(content_);
  // Takes up spare height when the body is taller than its parts, which keeps them together at the
  // top.
  column->addStretch(1);
}

void YearVisibilitySheetBody::setInputs(const YearVisibilitySheetInputs& inputs) {
  common::clearLayout(top_);
  top_->addWidget(new YearVisibilitySheetHeader(inputs.title, inputs.aliases, inputs.year, inputs.onStepYear, this));
  top_->addWidget(new YearVisibilityRulesLine(inputs.rules, this));
  common::clearLayout(status_);
  // With a year loaded the status layout stays empty; otherwise it holds the failure or the
  // calculating text.
  if (!inputs.visibility) status_->addWidget(new YearVisibilityStatusText(inputs.failed, this));
  content_->setVisible(static_cast<bool>(inputs.visibility));
  // Called for a null year as well, so that the hidden charts let go of the year they showed
  // before.
  content_->setInputs(inputs);
}

}  // namespace orvane::planning
