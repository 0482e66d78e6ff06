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

// The light at a sunrise or sunset: when it happens (the summit's wall clock),
// how good it promises to be, 0..1, and what the horizon rater saw when it
// rated it along a cloud profile.
struct CloudSeaSunLight {
  base::WallClock eventTime{};
  double score = 0;
  CloudSeaHorizonDetailHandle horizonDetail{};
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
// Sun rises or sets that day: the horizon rating of that date where the
// forecast holds one, else the estimate from the event's nearest hour.
std::vector<CloudSeaDay> buildCloudSeaDays(const CloudSeaForecast& forecast);

// Which day's sunrise or sunset a rated event belongs to.
struct CloudSeaSunEventSlot {
  base::CalendarDate date{};
  bool rising = true;
};

// The sunrises and sunsets of a forecast for the horizon rater, dates
// ascending and the sunrise before the sunset, each with its slot at the
// same index; the azimuths are the Sun's at the place (degrees).
struct CloudSeaSunEvents {
  std::vector<BodyRiseSetEvent> events{};
  std::vector<CloudSeaSunEventSlot> eventSlots{};
};
CloudSeaSunEvents cloudSeaSunEventsForRating(const CloudSeaForecast& forecast, double latitude, double longitude);

// One rating of the horizon rater: good 1.0, fair 0.6, poor 0.15, with what
// it saw when it had a cloud profile.
struct CloudSeaSunRating {
  double score = 0;
  CloudSeaHorizonDetailHandle horizonDetail{};
};

// The forecast with each rating stored under its slot's date in the sunrise
// or sunset maps, in order; ratings past the slots are ignored.
CloudSeaForecast withSunEventRatings(CloudSeaForecast forecast, const std::vector<CloudSeaSunEventSlot>& eventSlots,
                                     const std::vector<CloudSeaSunRating>& ratings);

}  // namespace orvane::planning
