#pragma once

#include <optional>
#include <vector>

#include "base/calendar_date.h"
#include "base/wall_clock.h"
#include "planning/summits/core/cloud_sea_forecast.h"

namespace orvane::planning {

// How promising a day (or a sunrise or sunset light) is for a sea of clouds,
// best first.
enum class CloudSeaVerdict { excellent, good, possible, poor };

// A day's verdict from its best hour's score: 0.88, 0.72 and 0.45 are the
// lower bounds of excellent, good and possible; below (and NaN) is poor.
CloudSeaVerdict cloudSeaDayVerdict(double score);
// A sunrise or sunset light's verdict: good from 0.72, possible from 0.45,
// else poor; never excellent.
CloudSeaVerdict sunLightVerdict(double score);

// The message keys of a verdict: for a day, and for a sunrise or sunset light.
const char* cloudSeaVerdictLabelKey(CloudSeaVerdict verdict);
const char* sunLightLabelKey(CloudSeaVerdict verdict);
// The message key of a light that could not be found.
inline constexpr const char* kCloudSeaLightUnknownKey = "cloud_sea_light_unknown";

// The light at a sunrise or sunset: when it happens (the summit's wall clock)
// and how good it promises to be, 0..1.
struct CloudSeaSunLight {
  base::WallClock eventTime{};
  double score = 0;
};

// One summit-local calendar day of a forecast.
struct CloudSeaDay {
  base::CalendarDate date{};
  CloudSeaHour bestHour{};
  std::optional<CloudSeaSunLight> sunriseLight{};
  std::optional<CloudSeaSunLight> sunsetLight{};
};

// The light score of a sunrise or sunset from its nearest hour: mostly a
// clear upper sky, then the cloud deck, dry air and calm.
double sunEventLightScore(const CloudSeaHour& hour);

// The calendar date of a wall-clock reading.
base::CalendarDate calendarDateOf(const base::WallClock& time);
bool isSameCalendarDay(const base::WallClock& a, const base::WallClock& b);

// The hour with the highest score, the earlier on a tie; none for no hours.
std::optional<CloudSeaHour> bestCloudSeaHour(const std::vector<CloudSeaHour>& hours);
// The day whose best hour scores highest, the earlier on a tie.
std::optional<CloudSeaDay> bestCloudSeaDay(const std::vector<CloudSeaDay>& days);

// The forecast's hours grouped by their local calendar date, ascending, each
// day with its best hour and the light of its sunrise and sunset where the
// Sun rises or sets that day.
std::vector<CloudSeaDay> buildCloudSeaDays(const CloudSeaForecast& forecast);

}  // namespace orvane::planning
