#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/settings/display_setting_types.h"
#include "weather/forecast/core/point_forecast.h"

class QLabel;

namespace orvane::weather {

// The text of the summary line: for the nearest hour its clock time, the
// temperature with "°", the wind and "AQI " with the index ("--" for missing
// values); with both range ends set and the end after the start, the range's
// clock times, its lowest and highest temperature and its mean cloud cover.
// Empty without a forecast, or without a nearest hour outside a range. Rows
// that are days (`daily`) read their date, the day's highest and lowest
// temperature and its strongest wind.
std::string forecastHourSummaryText(const common::FormatContext& format, common::WindSpeedUnit windUnit,
                                    const std::optional<PointForecast>& forecast,
                                    std::optional<std::size_t> nearestIndex,
                                    const std::optional<base::DateTime>& rangeStart,
                                    const std::optional<base::DateTime>& rangeEnd, bool daily = false);

// The summary line above the table (34 px high): the nearest hour's weather
// icon and the summary text.
class ForecastHourSummary : public QWidget {
 public:
  explicit ForecastHourSummary(QWidget* parent = nullptr);

  void setSummary(const std::optional<PointForecast>& forecast, std::optional<std::size_t> nearestIndex,
                  const std::optional<base::DateTime>& rangeStart, const std::optional<base::DateTime>& rangeEnd,
                  bool daily = false);
  QString text() const;

 private:
  QLabel* icon_ = nullptr;
  QLabel* text_ = nullptr;
};

}  // namespace orvane::weather
