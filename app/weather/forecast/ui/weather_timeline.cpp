/*
 * Sets up an embedded, hourly weather panel for a given category and time range. The two instants
 * are first turned into wall-clock times, because the panel compares its range with rows kept in
 * that form.
 */
#include "weather/forecast/ui/weather_timeline.h"

#include <utility>

#include "base/date_time.h"
#include "common/context/planning_dates.h"
#include "weather/forecast/ui/weather_panel_view.h"

namespace orvane::weather {
namespace {

// The panel's range is a wall-clock time of the display zone, like its rows.
std::optional<base::DateTime> wallClockOf(const std::optional<QDateTime>& time) {
  // A missing or invalid time leaves that end of the range unset.
  if (!time || !time->isValid()) return std::nullopt;
  return common::planningWallClock(base::DateTime::fromMillisecondsSinceEpoch(time->toMSecsSinceEpoch(), true));
}

}  // namespace

QWidget* buildWeatherTimeline(WeatherForecastCategory category, const std::optional<QDateTime>& start,
                              const std::optional<QDateTime>& end, QWidget* parent) {
  WeatherPanelServices services = WeatherPanelServices::standard(nullptr);
  // Left empty on purpose: the panel's constructor then installs a lookup that starts from the
  // panel itself.
  services.messages = {};
  return new WeatherPanelView({.timelineMode = WeatherTimelineGranularity::hourly,
                               .initialCategory = category,
                               .rangeStart = wallClockOf(start),
                               .rangeEnd = wallClockOf(end),
                               .embedded = true},
                              std::move(services), SoundingViewServices::standard(), parent);
}

}  // namespace orvane::weather
