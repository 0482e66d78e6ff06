#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "base/calendar_date.h"
#include "planning/summits/core/cloud_sea_day.h"
#include "planning/summits/core/cloud_sea_forecast.h"

class QVBoxLayout;

namespace orvane::planning {

// The palette colour of a verdict: good for excellent and good, caution for
// possible, bad for poor.
QColor cloudSeaVerdictColour(const QWidget* context, CloudSeaVerdict verdict);

// The label of a day cell: "weather_today" for the first day, "text_tomorrow"
// for the next, else the short weekday name in the view's locale.
QString cloudSeaDayLabel(const QWidget* context, const base::CalendarDate& date, const base::CalendarDate& firstDate);

// The day the panel shows: `selected` when one of the days has that date,
// else the first date, else (no day on it) the best day of all.
std::optional<CloudSeaDay> cloudSeaShownDay(const std::vector<CloudSeaDay>& days, const base::CalendarDate& firstDate,
                                            const std::optional<base::CalendarDate>& selected);

// A forecast's outlook: a strip of up to seven day cells (label, score out
// of 100 and a bar in the verdict's colour) and below it the shown day's
// verdict, best time, cloud top, sunrise and sunset light (tappable where
// the horizon rating saw the clouds), factor meters, hourly chart and
// reasons. A tap on a cell shows that day and reports its date, which the
// owner hands to the panel it builds for the next forecast: a date no longer
// among the days gives way to the first day.
class CloudSeaForecastPanel : public QWidget {
 public:
  CloudSeaForecastPanel(CloudSeaForecast forecast, std::optional<base::CalendarDate> selectedDate,
                        std::function<void(const base::CalendarDate&)> onSelect, QWidget* parent = nullptr);

  const std::optional<base::CalendarDate>& selectedDate() const { return selectedDate_; }
  void selectDate(const base::CalendarDate& date);

 private:
  void rebuild();

  CloudSeaForecast forecast_;
  std::optional<base::CalendarDate> selectedDate_{};
  std::function<void(const base::CalendarDate&)> onSelect_;
  QVBoxLayout* column_ = nullptr;
  bool built_ = false;
  std::optional<base::CalendarDate> builtSelection_{};  // the selection the strip was last built with
};

}  // namespace orvane::planning
