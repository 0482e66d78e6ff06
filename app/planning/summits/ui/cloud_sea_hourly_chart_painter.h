#pragma once

#include <QSizeF>
#include <QWidget>
#include <memory>
#include <vector>

#include "base/calendar_date.h"
#include "common/settings/theme_palette.h"
#include "planning/summits/core/cloud_sea_forecast.h"

class QPainter;

namespace orvane::planning {

// The 24-hour strip of a cloud-sea summit card: one bar per forecast hour,
// as tall as its score and in its verdict's colour, standing above a thin
// daylight strip of the summit's sky colours through the day, over an hour
// axis labelled 00, 06, 12, 18 and 24.
struct CloudSeaHourlyChartPainter {
  double baseFontSize = 14;  // the theme's body size after the text scale
  std::shared_ptr<const std::vector<CloudSeaHour>> hours;  // in time order; compared by identity
  base::CalendarDate date{};
  double latitude = 0;  // degrees
  double longitude = 0;

  void paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const;
  bool shouldRepaint(const CloudSeaHourlyChartPainter& old) const;
};

// The strip as a view: the full width of its parent, 78 px high.
class CloudSeaHourlyChart : public QWidget {
 public:
  static constexpr int kHeight = 78;

  CloudSeaHourlyChart(std::shared_ptr<const std::vector<CloudSeaHour>> hours, base::CalendarDate date,
                      double latitude, double longitude, QWidget* parent = nullptr);

  const CloudSeaHourlyChartPainter& painter() const { return painter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CloudSeaHourlyChartPainter painter_;
};

}  // namespace orvane::planning
