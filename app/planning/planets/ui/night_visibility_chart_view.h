#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/exposure/painters/night_chart_background_painter.h"
#include "planning/planets/core/night_visibility_chart.h"

namespace orvane::planning {

class TimelineLaneRow;

// "When they're up tonight": the title, then the night row (the sky by the
// Sun's altitude with the clock times of astronomical dusk and dawn and the
// planning time) and one row per body with its spans above the horizon in
// its colour (the Moon's shaded by its phase) and its rise and set clock
// times; behind all the rows' lanes, the astronomically dark span.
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
  const NightChartBackgroundPainter& background() const { return background_; }
  // Where the lanes are, in the view's coordinates: the area the background covers.
  QRect plotRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  NightVisibilityChart chart_;
  NightChartBackgroundPainter background_;
  double labelWidth_ = 0;
  std::vector<TimelineLaneRow*> rows_;
};

}  // namespace orvane::planning
