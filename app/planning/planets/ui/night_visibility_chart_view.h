#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/planets/core/night_visibility_chart.h"

namespace orvane::planning {

class TimelineLaneRow;

// "When they're up tonight": the title, then the night row (the sky by the
// Sun's altitude with astronomical dusk and dawn and the planning time) and
// one row per body with its spans above the horizon in its colour (the
// Moon's shaded by its phase) and its rise and set clock times.
class NightVisibilityChartView : public QWidget {
 public:
  // `planningTimeMs` places the now marker; `moonIlluminatedFraction` (at
  // the planning time) goes into the Moon's label.
  NightVisibilityChartView(NightVisibilityChart chart, double latitude, double longitude, std::int64_t planningTimeMs,
                           double moonIlluminatedFraction, const common::AppLocalizations& messages,
                           QWidget* parent = nullptr);

  const NightVisibilityChart& chart() const { return chart_; }
  double labelWidth() const { return labelWidth_; }
  // The night row, then one per body in table order.
  const std::vector<TimelineLaneRow*>& rows() const { return rows_; }

 private:
  NightVisibilityChart chart_;
  double labelWidth_ = 0;
  std::vector<TimelineLaneRow*> rows_;
};

}  // namespace orvane::planning
