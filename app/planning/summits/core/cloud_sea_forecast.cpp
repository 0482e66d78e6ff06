/*
 * Turns an hourly weather reply into scored hours and finds the sunrise or sunset within a day's
 * hours. The reply holds parallel lists joined by index: temperature and dew point give a cloud
 * base, from which a cloud top and its distance below the viewpoint are estimated, and four
 * weighted factors make the score. Wall-clock readings become instants through the zone, or count
 * as UTC without one. The event search relies on the instants, day starts and coordinates that the
 * parser stores in each hour. Bad input is thrown as a format or a type error.
 */
#include "planning/summits/core/cloud_sea_forecast.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>

#include "astronomy/engine/sun_shortcuts.h"

namespace orvane::planning {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kMicrosPerMinute = 60'000'000;
constexpr std::int64_t kMicrosPerMilli = 1'000;
constexpr const char* kSource = "cloud sea forecast";

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

[[noreturn]] void formatError(const std::string& what) {
  throw CloudSeaForecastError(CloudSeaForecastError::Kind::format, std::string(kSource) + ": " + what);
}
[[noreturn]] void typeError(const std::string& what) {
  throw CloudSeaForecastError(CloudSeaForecastError::Kind::type, std::string(kSource) + ": " + what);
}

// One integer field of a time text, within [low, high].
std::int64_t fieldOf(std::string_view part, std::string_view text, std::int64_t low, std::int64_t high) {
  // from_chars skips no spaces and accepts trailing text, so the end pointer is checked too: "07"
  // gives 7, while "7Z", " 7" and an empty part fail.
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < low || value > high) {
    formatError("the time \"" + std::string(text) + "\" is no date and time");
  }
  return value;
}

// Returns at least one part, even for an empty text, so callers may read the first part unchecked.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

// A number of a list at `index`; 0 past its end.
double at(const std::vector<double>& values, std::size_t index) { return index < values.size() ? values[index] : 0.0; }

std::int64_t utcMicrosOf(const base::WallClock& reading, const std::shared_ptr<const base::IanaZone>& zone) {
  if (zone) return zone->utcFromWallClock(reading);
  // Without a zone the reading is taken at offset 0, that is, as UTC.
  return base::ZonedDateTime::fromWallClock(reading, 0).microsecondsSinceEpoch();
}

double sunAltitude(const base::ZonedDateTime& time, double latitude, double longitude) {
  return astro::sunPositionAt(time, latitude, longitude).altitude;
}

// Tuples compare field by field from the year down, which gives the readings their calendar order.
auto wallClockKey(const base::WallClock& t) { return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second); }

}  // namespace

// Reads "2024-05-01T06:30" as well as a bare date, which stands for midnight. A third clock part
// is accepted but not read.
base::WallClock parseForecastLocalTime(std::string_view text) {
  const std::vector<std::string_view> halves = split(text, 'T');
  if (halves.size() > 2) formatError("the time \"" + std::string(text) + "\" is no date and time");
  const std::vector<std::string_view> date = split(halves[0], '-');
  if (date.size() != 3) formatError("the time \"" + std::string(text) + "\" is no date and time");
  base::WallClock reading;
  reading.year = fieldOf(date[0], text, 1, 9999);
  reading.month = fieldOf(date[1], text, 1, 12);
  reading.day = fieldOf(date[2], text, 1, 31);
  if (halves.size() == 2) {
    const std::vector<std::string_view> clock = split(halves[1], ':');
    if (clock.size() > 3) formatError("the time \"" + std::string(text) + "\" is no date and time");
    reading.hour = fieldOf(clock[0], text, 0, 23);
    if (clock.size() >= 2) reading.minute = fieldOf(clock[1], text, 0, 59);
  }
  return reading;
}

std::vector<double> readNumberList(const Json& value) {
  std::vector<double> numbers;
  if (value.is_null()) return numbers;
  if (!value.is_array()) typeError("an hourly value is no list");
  numbers.reserve(value.size());
  for (const Json& entry : value) {
    if (entry.is_null()) {
      // A gap becomes 0 instead of being left out; otherwise every later value would slip to an
      // earlier hour.
      numbers.push_back(0.0);
    } else if (entry.is_number()) {
      numbers.push_back(entry.get<double>());
    } else {
      typeError("an hourly list holds " + std::string(entry.type_name()) + " where a number belongs");
    }
  }
  return numbers;
}

// Cloud cover sets a basic thickness, to which humidity above 78 % and rain add. For ground 1000
// m, base 1500 m, humidity 89 %, low cloud 60 % and 1 mm of rain: 900 + 350 * 0.5 + 250 * 0.5 =
// 1200, so the top lies at 2700 m, under the ceiling of 4200 m.
double estimateCloudTop(double groundM, double cloudBaseM, double humidityPct, double lowCloudPct,
                        double precipitationMm) {
  double thickness = lowCloudPct < 25 ? 250 : lowCloudPct < 55 ? 550 : lowCloudPct < 80 ? 900 : 1300;
  thickness += 350 * clamp01((humidityPct - 78) / 22);
  if (precipitationMm > 0.1) thickness += 250 * clamp01(precipitationMm / 2);
  // The largest sum, 1300 + 350 + 250 = 1900, is cut to 1800.
  thickness = std::clamp(thickness, 200.0, 1800.0);
  const double top = cloudBaseM + thickness;
  const double ceiling = groundM + 3200;
  // std::min returns its first argument when the comparison is false, so a NaN ceiling would
  // otherwise go unnoticed.
  if (std::isnan(top) || std::isnan(ceiling)) return std::numeric_limits<double>::quiet_NaN();
  return std::min(top, ceiling);
}

// The margin is how far the viewpoint stands above the cloud top: it counts fully from 120 to 1800
// m and fades to 0 at 3100 m. A margin of 60 m with 50 % low cloud gives 0.58 * 0.5 + 0.42 * 1 =
// 0.71. At or below the top the cover share still counts, so the result can reach 0.42.
double cloudSeaMarginScore(double marginM, double lowCloudPct) {
  double m = 0;
  if (marginM <= 0) {
    m = 0;
  } else if (marginM < 120) {
    m = marginM / 120;
  } else if (marginM <= 1800) {
    m = 1;
  } else {
    m = clamp01(1 - (marginM - 1800) / 1300);
  }
  const double c = lowCloudPct < 25 ? lowCloudPct / 25 : lowCloudPct > 95 ? 0.75 : 1.0;
  return clamp01(0.58 * m + 0.42 * c);
}

// Mid cloud of 34 % and high cloud of 45 % give 0.55 * 0.6 + 0.45 * 0.5 = 0.555.
double cloudSeaClearAboveScore(double midCloudPct, double highCloudPct) {
  return clamp01(0.55 * clamp01(1 - midCloudPct / 85) + 0.45 * clamp01(1 - highCloudPct / 90));
}

// Humidity 85 %, wind 15 km/h and 1.3 mm of rain give 0.45 * 0.6 + 0.4 * 0.5 + 0.15 * 0.5 = 0.545.
double cloudSeaStabilityScore(double humidityPct, double windKmh, double precipitationMm) {
  const double r = precipitationMm > 0.2 ? clamp01(1 - (precipitationMm - 0.2) / 2.2) : 1.0;
  return clamp01(0.45 * clamp01((humidityPct - 70) / 25) + 0.4 * clamp01(1 - windKmh / 30) + 0.15 * r);
}

// Takes a fractional hour. The bands leave gaps that fall to 0.25: 10.5 gives 0.55, but 13 gives
// 0.25.
double cloudSeaTimeOfDayScore(double localHour) {
  if (localHour >= 5 && localHour <= 10) return 1.0;
  if (localHour >= 16 && localHour <= 18.5) return 0.65;
  if (localHour >= 3.5 && localHour < 5) return 0.7;
  if (localHour > 10 && localHour <= 12) return 0.55;
  return 0.25;
}

CloudSeaForecast parseCloudSeaForecast(const CloudSeaSummit& summit, const Json& answer, const std::string& zoneName,
                                       const std::shared_ptr<const base::IanaZone>& zone) {
  if (!answer.is_object()) typeError("the answer is no JSON object");
  // A missing or null elevation leaves the ground at 0 m, and cloud heights are then counted from
  // there.
  double ground = 0;
  if (const auto elevation = answer.find("elevation"); elevation != answer.end() && !elevation->is_null()) {
    if (!elevation->is_number()) typeError("\"elevation\" is no number");
    ground = elevation->get<double>();
  }
  CloudSeaForecast forecast{summit, {}};
  const auto hourly = answer.find("hourly");
  if (hourly != answer.end() && !hourly->is_null()) {
    if (!hourly->is_object()) typeError("\"hourly\" is no object");
    // A missing list reads as empty, and at() then gives 0 for each hour; only the time list
    // decides how many hours there are.
    const auto list = [&](const char* name) {
      const auto found = hourly->find(name);
      return found == hourly->end() ? std::vector<double>{} : readNumberList(*found);
    };
    const auto times = hourly->find("time");
    const std::vector<double> temperature = list("temperature_2m");
    const std::vector<double> dewPoint = list("dew_point_2m");
    const std::vector<double> humidity = list("relative_humidity_2m");
    const std::vector<double> low = list("cloud_cover_low");
    const std::vector<double> mid = list("cloud_cover_mid");
    const std::vector<double> high = list("cloud_cover_high");
    const std::vector<double> wind = list("wind_speed_10m");
    const std::vector<double> precipitation = list("precipitation");
    if (times != hourly->end() && !times->is_null()) {
      if (!times->is_array()) typeError("\"hourly.time\" is no list");
      for (std::size_t i = 0; i < times->size(); ++i) {
        const Json& text = (*times)[i];
        if (!text.is_string()) typeError("\"hourly.time\" holds " + std::string(text.type_name()) + " where a time belongs");
        CloudSeaHour hour;
        hour.localTime = parseForecastLocalTime(text.get<std::string>());
        hour.zonedTime = base::ZonedDateTime(utcMicrosOf(hour.localTime, zone), 0);
        // Midnight goes through the zone by itself, so the day start is right even when the offset
        // changes between midnight and this hour.
        base::WallClock midnight{hour.localTime.year, hour.localTime.month, hour.localTime.day};
        hour.dayStart = base::ZonedDateTime(utcMicrosOf(midnight, zone), 0);
        hour.zoneName = zoneName;
        hour.latitude = summit.latitude;
        hour.longitude = summit.longitude;
        // A dew point above the temperature counts as no spread. Each degree lifts the cloud base
        // by 125 m: 8 degrees give 1000 m above the ground, and the limit of 2500 m is reached at
        // 20 degrees.
        const double spread = std::max(0.0, at(temperature, i) - at(dewPoint, i));
        const double condensation = std::clamp(spread * 125.0, 0.0, 2500.0);
        const double humidityPct = at(humidity, i);
        hour.lowCloudPct = at(low, i);
        hour.midCloudPct = at(mid, i);
        hour.highCloudPct = at(high, i);
        hour.windKmh = at(wind, i);
        hour.precipitationMm = at(precipitation, i);
        hour.cloudTopM = estimateCloudTop(ground, ground + condensation, humidityPct, hour.lowCloudPct,
                                          hour.precipitationMm);
        hour.marginM = summit.viewElevationM - hour.cloudTopM;
        hour.deckFactor = cloudSeaMarginScore(hour.marginM, hour.lowCloudPct);
        hour.upperSkyFactor = cloudSeaClearAboveScore(hour.midCloudPct, hour.highCloudPct);
        hour.calmFactor = cloudSeaStabilityScore(humidityPct, hour.windKmh, hour.precipitationMm);
        const double timeOfDay =
            cloudSeaTimeOfDayScore(static_cast<double>(hour.localTime.hour) + hour.localTime.minute / 60.0);
        // The weights add up to 1: factors of 0.71, 0.555 and 0.545 at 06:30, where the time
        // scores 1.0, give 0.284 + 0.122 + 0.131 + 0.14 = 0.68.
        hour.score = clamp01(0.4 * hour.deckFactor + 0.22 * hour.upperSkyFactor + 0.24 * hour.calmFactor +
                             0.14 * timeOfDay);
        forecast.hours.push_back(std::move(hour));
      }
    }
  }
  // Covers a missing "hourly" or time list as well as an empty one, so a returned forecast holds
  // at least one hour.
  if (forecast.hours.empty()) {
    throw CloudSeaForecastError(CloudSeaForecastError::Kind::format, "no cloud sea samples");
  }
  return forecast;
}

// Expects the hours of one local day at one summit, as the earliest hour supplies the day start
// and the coordinates. The list is taken by value because it gets sorted here.
std::optional<SunEventWithWeather> findSunEventInSamples(std::vector<CloudSeaHour> hours, bool rising) {
  if (hours.empty()) return std::nullopt;
  // The stable sort keeps the given order of equal readings, as when the clock is set back and an
  // hour repeats.
  std::stable_sort(hours.begin(), hours.end(), [](const CloudSeaHour& a, const CloudSeaHour& b) {
    return wallClockKey(a.localTime) < wallClockKey(b.localTime);
  });
  const CloudSeaHour& first = hours.front();
  const auto altitudeAt = [&](std::int64_t micros) {
    return sunAltitude(base::ZonedDateTime(micros, 0), first.latitude, first.longitude);
  };
  // Still on the side the event leaves: below the horizon before a sunrise,
  // above it before a sunset.
  const auto before = [rising](double altitude) { return rising ? altitude < 0 : altitude >= 0; };

  const std::int64_t start = first.dayStart.microsecondsSinceEpoch();
  std::int64_t earlier = start;
  bool earlierBefore = before(altitudeAt(earlier));
  std::optional<std::int64_t> event;
  // Samples the Sun every 10 minutes for 24 hours from local midnight and stops at the first
  // crossing.
  for (int minutes = 10; minutes <= 1440 && !event; minutes += 10) {
    const std::int64_t later = start + minutes * kMicrosPerMinute;
    const bool laterBefore = before(altitudeAt(later));
    // Only a change in the wanted direction counts, so a search for the sunset passes over the
    // sunrise.
    if (earlierBefore && !laterBefore) {
      std::int64_t low = earlier;
      std::int64_t high = later;
      // Low stays before the crossing and high past it. Eight halvings shrink the 600 s to about
      // 2.3 s, and high, the side where the event has happened, is the result.
      for (int halving = 0; halving < 8; ++halving) {
        // Half the interval, cut to whole milliseconds.
        const std::int64_t middle = low + (high - low) / 2 / kMicrosPerMilli * kMicrosPerMilli;
        if (before(altitudeAt(middle))) {
          low = middle;
        } else {
          high = middle;
        }
      }
      event = high;
    }
    earlier = later;
    earlierBefore = laterBefore;
  }
  // No crossing was sampled, as on a day when the Sun stays up or stays down.
  if (!event) return std::nullopt;

  const CloudSeaHour* nearest = nullptr;
  std::int64_t nearestMinutes = 0;
  for (const CloudSeaHour& hour : hours) {
    // Distances are cut to whole minutes and the first hour wins a tie: an event at 06:30:00 takes
    // the 06:00 hour, one at 06:30:20 the 07:00 hour (30 against 29).
    const std::int64_t minutes = std::llabs(hour.zonedTime.microsecondsSinceEpoch() - *event) / kMicrosPerMinute;
    if (!nearest || minutes < nearestMinutes) {
      nearest = &hour;
      nearestMinutes = minutes;
    }
  }
  // The summit's zone offset at that hour turns the event into its wall clock.
  const std::int64_t offsetMicros =
      base::ZonedDateTime::fromWallClock(nearest->localTime, 0).microsecondsSinceEpoch() -
      nearest->zonedTime.microsecondsSinceEpoch();
  // If the nearest hour reads 07:00 and its instant is 23:00 UTC the day before, the offset is 8
  // hours and an event at 22:41 UTC reads 06:41.
  const base::WallClock local = base::ZonedDateTime(*event + offsetMicros, 0).wallClock();
  return SunEventWithWeather{local, base::ZonedDateTime(*event, 0), *nearest};
}

BodyRiseSetEvent makeSunEventWithWeather(const SunEventWithWeather& event, bool rising, double latitude,
                                         double longitude) {
  const CloudSeaHour& hour = event.nearest;
  BodyRiseSetEvent result;
  result.body = RiseSetBody::sun;
  result.kind = rising ? RiseSetKind::rise : RiseSetKind::set;
  result.localTime = event.localTime;
  result.azimuth = astro::sunPositionAt(event.time, latitude, longitude).azimuth;
  // The last value is the plain mean of the three layers: 60, 30 and 0 % give 30 %.
  result.weather = RiseSetWeather{event.localTime,  event.time,       hour.lowCloudPct,
                                  hour.midCloudPct, hour.highCloudPct,
                                  (hour.lowCloudPct + hour.midCloudPct + hour.highCloudPct) / 3};
  return result;
}

}  // namespace orvane::planning
