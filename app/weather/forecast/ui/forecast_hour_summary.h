#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/settings/display_setting_types.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

// What the summary bar above the weather grid shows.
struct WeatherSelectionSummary {
  enum class Kind { empty, focusedHour, range };
  Kind kind = Kind::empty;
  // The focused hour's clock time (a day's date for day rows), or the
  // range's clock times joined by "–".
  std::string title;
  // The focused hour, whose weather icon stands beside the title.
  std::optional<ForecastHour> iconHour;
  // Focused hour: temperature, wind and "AQI " with the index. Range: the
  // lowest and highest temperature, "Cloud " with the mean cover and "Rain "
  // with the highest precipitation probability. "--" for a missing value.
  std::vector<std::string> values;
};

// The summary of the selection: the range [start, end) when both are set,
// the end is after the start and an hour lies inside; else the focused hour
// when its index lies within the hours; else empty. Day rows (`daily`) read
// their date, the day's highest and lowest temperature and its strongest wind.
WeatherSelectionSummary summarizeSelection(const common::FormatContext& format, common::WindSpeedUnit windUnit,
                                           const std::vector<ForecastHour>& hours,
                                           std::optional<std::size_t> focusedIndex,
                                           const std::optional<base::DateTime>& rangeStart,
                                           const std::optional<base::DateTime>& rangeEnd, bool daily = false);

// The summary bar (34 px high, rounded, on the background colour at 36 %):
// for a focused hour five equal parts (the clock time in accent at 1.15 ×
// base, the weather icon at 26 px and the three values at 13 px); for a
// range the title in accent at base size over twice the width of each of the
// three values; nothing for an empty summary.
class ForecastHourSummary : public QWidget {
 public:
  explicit ForecastHourSummary(QWidget* parent = nullptr);

  void setSummary(const std::vector<ForecastHour>& hours, std::optional<std::size_t> focusedIndex,
                  const std::optional<base::DateTime>& rangeStart, const std::optional<base::DateTime>& rangeEnd,
                  bool daily = false);
  const WeatherSelectionSummary& summary() const { return summary_; }
  // The parts' texts joined by " · ".
  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildParts();

  WeatherSelectionSummary summary_;
};

}  // namespace orvane::weather
