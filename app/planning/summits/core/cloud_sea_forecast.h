#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/calendar_date.h"
#include "base/wall_clock.h"
#include "base/zone_rules.h"
#include "base/zoned_date_time.h"
#include "planning/summits/core/cloud_sea_summit.h"

namespace orvane::planning {

// One forecast hour at a cloud-sea summit, scored for a sea of clouds.
struct CloudSeaHour {
  base::WallClock localTime{};       // the summit's wall clock, as the forecast writes it
  base::ZonedDateTime zonedTime{0, 0};   // the same hour, held in UTC
  base::ZonedDateTime dayStart{0, 0};    // 00:00 of that summit-local day, held in UTC
  std::string zoneName{};
  double latitude = 0;
  double longitude = 0;
  double cloudTopM = 0;      // estimated top of the low cloud layer, metres above sea level
  double marginM = 0;        // viewpoint elevation minus cloudTopM
  double lowCloudPct = 0;
  double midCloudPct = 0;
  double highCloudPct = 0;
  double windKmh = 0;        // at 10 m
  double precipitationMm = 0;
  double deckFactor = 0;      // a cloud deck lies below the summit (the margin score)
  double upperSkyFactor = 0;  // the middle and high sky is clear
  double calmFactor = 0;      // humid, calm and dry air (the stability score)
  double score = 0;           // the hour's total, 0..1
};

// What the horizon rater saw along a sunrise's or sunset's line of sight.
// Its contents belong to the rater, which is also the one that shows it.
struct CloudSeaHorizonDetail {
  virtual ~CloudSeaHorizonDetail() = default;
};
using CloudSeaHorizonDetailHandle = std::shared_ptr<const CloudSeaHorizonDetail>;

// A summit's forecast hours in the forecast's order, and the horizon
// ratings (0..1) of the sunrises and sunsets by summit-local date, with what
// the rater saw where it had a profile.
struct CloudSeaForecast {
  CloudSeaSummit summit{};
  std::vector<CloudSeaHour> hours{};
  std::map<base::CalendarDate, double> sunriseScores{};
  std::map<base::CalendarDate, double> sunsetScores{};
  std::map<base::CalendarDate, CloudSeaHorizonDetailHandle> sunriseDetails{};
  std::map<base::CalendarDate, CloudSeaHorizonDetailHandle> sunsetDetails{};
};

// Why a forecast answer could not be read: a format error (no hours, a time
// text that is no date) or a type error (a value of the wrong JSON type).
// The message names the forecast and what was wrong.
class CloudSeaForecastError : public std::runtime_error {
 public:
  enum class Kind { format, type };
  CloudSeaForecastError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// "YYYY-MM-DDTHH:MM" (the minute, or the whole time part, may be missing:
// 00 and 00:00) as wall-clock fields. Throws CloudSeaForecastError(format).
base::WallClock parseForecastLocalTime(std::string_view text);

// A JSON list of numbers as doubles, null entries as 0; null or a missing
// value as an empty list. Anything else throws CloudSeaForecastError(type).
std::vector<double> readNumberList(const nlohmann::json& value);

// The top of the low cloud layer (metres above sea level) from the ground
// height, the cloud base, humidity (%), low cover (%) and precipitation (mm):
// the base plus a thickness of 200..1800 m, at most 3200 m above ground.
double estimateCloudTop(double groundM, double cloudBaseM, double humidityPct, double lowCloudPct,
                        double precipitationMm);

// The scores of one hour, each 0..1.
double cloudSeaMarginScore(double marginM, double lowCloudPct);
double cloudSeaClearAboveScore(double midCloudPct, double highCloudPct);
double cloudSeaStabilityScore(double humidityPct, double windKmh, double precipitationMm);
// By the local hour with its minutes as a fraction (7.5 for 07:30).
double cloudSeaTimeOfDayScore(double localHour);

// Reads the forecast service's hourly answer for `summit`: "elevation" (the
// grid cell's ground height, 0 when missing) and "hourly" with "time" and
// the lists "temperature_2m", "dew_point_2m", "relative_humidity_2m",
// "cloud_cover_low", "cloud_cover_mid", "cloud_cover_high", "wind_speed_10m"
// and "precipitation" (missing lists and entries as 0). The hours are read
// in `zone` (named `zoneName`; none: UTC). Throws CloudSeaForecastError,
// format "no cloud sea samples" for an answer without hours.
CloudSeaForecast parseCloudSeaForecast(const CloudSeaSummit& summit, const nlohmann::json& answer,
                                       const std::string& zoneName,
                                       const std::shared_ptr<const base::IanaZone>& zone);

// A sunrise or sunset found over the forecast hours, with the hour nearest to it.
struct SunEventWithWeather {
  base::WallClock localTime{};     // in the summit's zone
  base::ZonedDateTime time{0, 0};  // the event, held in UTC
  CloudSeaHour nearest{};
};

// The first sunrise (rising) or sunset within 24 hours from the start of
// the first hour's local day, found in 10-minute steps and 8 halvings (to
// about 2.3 s); the nearest hour in whole minutes, the earlier on a tie.
// None without hours or without the event (polar day or night).
std::optional<SunEventWithWeather> findSunEventInSamples(std::vector<CloudSeaHour> hours, bool rising);

// The sky at a rise or set, as the summit view shows it.
enum class RiseSetBody { sun, moon };
enum class RiseSetKind { rise, set };
struct RiseSetWeather {
  base::WallClock localTime{};
  base::ZonedDateTime time{0, 0};
  double lowCloudPct = 0;
  double midCloudPct = 0;
  double highCloudPct = 0;
  double cloudCoverPct = 0;  // the mean of the three layers
};
struct BodyRiseSetEvent {
  RiseSetBody body = RiseSetBody::sun;
  RiseSetKind kind = RiseSetKind::rise;
  base::WallClock localTime{};
  double azimuth = 0;  // degrees
  RiseSetWeather weather{};
};

// The Sun's rise or set event of `event`, with its azimuth at the place and
// the nearest hour's clouds.
BodyRiseSetEvent makeSunEventWithWeather(const SunEventWithWeather& event, bool rising, double latitude,
                                         double longitude);

}  // namespace orvane::planning
