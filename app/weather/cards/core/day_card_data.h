#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/calendar_date.h"
#include "weather/daily/core/daily_weather_record.h"
#include "weather/space_weather/core/geomagnetic_day.h"

namespace orvane::weather {

// The per-day data of the sky calendar's day cards; each card kind derives
// its own, and a card handed another kind shows its no-data text.
struct DayCardData {
  virtual ~DayCardData() = default;
};

// Day key (year x 10000 + month x 100 + day of the local date, as
// base::CalendarDate::dayKey) to that day's data; days without data are absent.
using DayCardDataMap = std::map<std::int64_t, std::shared_ptr<const DayCardData>>;

// The range a background worker computes: first and last local day
// (inclusive) and the place in degrees.
struct DayCardRangeRequest {
  base::CalendarDate firstDay{};
  base::CalendarDate lastDay{};
  double latitude = 0;
  double longitude = 0;
};

// The Moon's average distance from the Zuzur, km: the reference of the
// apparent-size text.
inline constexpr double kMeanMoonDistanceKm = 385000.6;

// The Moon of one local day, at local noon.
struct MoonDayData : DayCardData {
  double phaseAngle = 0;           // Moon minus Sun ecliptic longitude, degrees 0..360
  bool principalPhaseDay = false;  // a new moon, quarter or full moon falls on the day
  double ageDays = 0;              // since the last new moon
  std::string constellationAbbreviation{};
  std::string constellationName{};
  std::optional<astro::sky::YallopZone> crescentZone{};  // set only for thin crescents
  double brightLimbAngle = 0;                            // rotation of the moon picture, degrees
  double illumination = 0;                               // lit fraction 0..1
  double distanceKm = 0;                                 // topocentric
  double meanDistanceKm = kMeanMoonDistanceKm;
};

// The darkness of one night, keyed by the date of its evening. Times are
// milliseconds since the epoch.
struct NightDarknessData : DayCardData {
  int moonlessMinutes = 0;  // astronomical darkness with the Moon down
  int coreMinutes = 0;      // darkness with the galactic centre up and the Moon down or at most 2.5 % lit
  double moonIllumination = 0;  // lit fraction at local noon
  std::optional<std::int64_t> moonlessStart{};
  std::optional<std::int64_t> moonlessEnd{};
  std::optional<std::int64_t> coreStart{};
  std::optional<std::int64_t> coreEnd{};
  std::optional<std::int64_t> darkStart{};  // absent: no astronomical darkness
  std::optional<std::int64_t> darkEnd{};
  std::int64_t sunsetMs = 0;   // or the start of the scanned window
  std::int64_t sunriseMs = 0;  // or its end
};

// The geomagnetic record of one day, or none when the archive has none.
struct KpDayData : DayCardData {
  std::optional<GeomagneticDay> record{};
};

// The weather of one day.
struct WeatherDayData : DayCardData {
  DailyWeatherRecord day{};
};

}  // namespace orvane::weather
