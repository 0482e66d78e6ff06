/*
 * Turns the decoded JSON of up to four answers into one PointForecast of hours and days. The main
 * answer sets the rows: its time texts drive the hourly loop, while cloud spread and air quality
 * are first read into maps keyed by such texts and then looked up per row. Seeing is matched
 * afterwards by UTC instant, because its rows carry hour counts instead of time texts. Sun and
 * Moon values are computed from each row's instant. A value of the wrong JSON type read from the
 * first three answers throws, whereas an unusable seeing answer is passed over.
 */
#include "weather/forecast/core/forecast_answer_parser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <stdexcept>
#include <tuple>
#include <string>
#include <unordered_map>
#include <vector>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/observer.h"
#include "weather/forecast/core/forecast_service_error.h"
#include "weather/forecast/core/forecast_variables.h"

namespace orvane::weather {
namespace {

using Json = nlohmann::json;
using Series = std::vector<std::optional<double>>;

// Being noreturn, it lets callers end a branch with it and return nothing there, as the catch
// block of hourInstants does.
[[noreturn]] void fail(ForecastAnswerError::Kind kind, const char* source, const std::string& what) {
  throw ForecastAnswerError(kind, std::string(source) + " answer: " + what);
}

// The object `name` of an answer; none when it is missing.
const Json* section(const Json& answer, const char* name, const char* source) {
  // A null answer counts as missing, like an absent section; any other non-object is an error. The
  // returned pointer leads into `answer`, so it is valid only as long as that JSON is.
  if (!answer.is_object()) {
    if (answer.is_null()) return nullptr;
    fail(ForecastAnswerError::Kind::type, source, "the answer is not a JSON object");
  }
  const auto it = answer.find(name);
  if (it == answer.end() || it->is_null()) return nullptr;
  if (!it->is_object()) fail(ForecastAnswerError::Kind::type, source, std::string("\"") + name + "\" is not an object");
  return &*it;
}

// The array `key` of `object` as numbers (null entries none); empty when the
// object or the array is missing.
Series numbers(const Json* object, const std::string& key, const char* sectionName, const char* source) {
  Series values;
  if (!object) return values;
  const auto it = object->find(key);
  if (it == object->end() || it->is_null()) return values;
  if (!it->is_array()) fail(ForecastAnswerError::Kind::type, source, std::string(sectionName) + "." + key + " is not a list");
  // Null entries keep their place in the result, since index i has to stay aligned with entry i of
  // the section's time list.
  values.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    if (entry.is_number()) {
      values.push_back(entry.get<double>());
    } else if (entry.is_null()) {
      values.push_back(std::nullopt);
    } else {
      fail(ForecastAnswerError::Kind::type, source,
           std::string(sectionName) + "." + key + "[" + std::to_string(i) + "] is neither a number nor null");
    }
  }
  return values;
}

// The "time" list of a section, empty when the section or the list is missing. Unlike in
// numbers(), a null entry is an error here, because a row without a time could not be matched to
// anything.
std::vector<std::string> texts(const Json* object, const char* sectionName, const char* source) {
  std::vector<std::string> values;
  if (!object) return values;
  const auto it = object->find("time");
  if (it == object->end() || it->is_null()) return values;
  if (!it->is_array()) fail(ForecastAnswerError::Kind::type, source, std::string(sectionName) + ".time is not a list");
  values.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    if (!(*it)[i].is_string()) {
      fail(ForecastAnswerError::Kind::type, source,
           std::string(sectionName) + ".time[" + std::to_string(i) + "] is not a text");
    }
    values.push_back((*it)[i].get<std::string>());
  }
  return values;
}

// A series shorter than the time list, or an empty one for an absent variable, reads as missing
// for the remaining rows instead of running past its end.
std::optional<double> at(const Series& series, std::size_t i) { return i < series.size() ? series[i] : std::nullopt; }

// Rounds to the nearest integer with halves away from zero, so 2.5 gives 3.
std::optional<int> rounded(std::optional<double> value) {
  // Codes and indices far outside int are no codes; they read as missing.
  if (!value || !(std::abs(*value) < 2e9)) return std::nullopt;
  return static_cast<int>(std::round(*value));
}

// The wall-clock fields of a time text of the answer, held as the UTC instant
// of the same reading so that no device-zone rule can move them.
base::DateTime wallClockAsUtc(const std::string& text, const char* source) {
  // A bare date gets midnight added, so "2024-05-01" is parsed as "2024-05-01T00:00Z". The final Z
  // is added to every text, so the text must not bring a zone of its own.
  std::string probe = text;
  if (text.find('T') == std::string::npos && text.find(' ') == std::string::npos) probe += "T00:00";
  probe += 'Z';
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(probe);
  if (!parsed) fail(ForecastAnswerError::Kind::format, source, "\"" + text + "\" is not a date-time");
  return *parsed;
}

// Carries the same calendar and clock fields over to the device zone; the instant generally
// changes, the reading is what counts.
base::DateTime asDeviceLocal(const base::DateTime& wall) {
  return base::DateTime::local(wall.year(), wall.month(), wall.day(), wall.hour(), wall.minute(), wall.second());
}

// The wall-clock reading of a time text in the device zone and its instant at
// the place; a reading at the edge of the calendar is a format error.
std::pair<base::DateTime, base::DateTime> hourInstants(const std::string& text, base::Duration offset,
                                                       const char* source) {
  const base::DateTime wall = wallClockAsUtc(text, source);
  try {
    // The first value shows the place's clock, the second is the true instant. With an offset of
    // 7200 seconds, "2024-05-01T14:00" gives 14:00 device time and 12:00 UTC.
    return {asDeviceLocal(wall), wall - offset};
  } catch (const std::out_of_range&) {
    fail(ForecastAnswerError::Kind::format, source, "\"" + text + "\" is out of range");
  }
}

astro::AstroTime astroTimeOf(const base::DateTime& instant) {
  return astro::astroTimeFromEpochMillis(instant.millisecondsSinceEpoch());
}

// One hour of air quality, held twice: as typed fields for direct use and as key and value pairs
// to be added to the hour's variables. The index is rounded in usAqi but keeps its fraction in the
// pairs.
struct AirQualityAt {
  std::optional<double> aerosolOpticalDepth, pm2_5, pm10, dust;
  std::optional<int> usAqi;
  std::vector<std::pair<std::string_view, std::optional<double>>> variables;
};

// One hour of the model comparison. The spread is none when fewer than two models gave a total,
// even though `models` may then still hold one.
struct SpreadAt {
  std::optional<double> spread;
  std::map<std::string, ModelCloud> models;
};

// Reads the per-model cloud columns and works out, for each time text, how far the models' totals
// lie apart. If a time text occurs twice, the later row replaces the earlier one.
std::unordered_map<std::string, SpreadAt> readSpread(const Json& answer) {
  constexpr const char* kSource = "cloud spread";
  std::unordered_map<std::string, SpreadAt> byTime;
  const Json* hourly = section(answer, "hourly", kSource);
  const std::vector<std::string> times = texts(hourly, "hourly", kSource);
  if (times.empty()) return byTime;
  struct ModelSeries {
    // Points into the list of cloudComparisonModels() and is read after the loop that fills
    // `models`, so that list must outlive this function call.
    const std::string* id;
    Series total, low, mid, high, precipitation;
  };
  std::vector<ModelSeries> models;
  for (const std::string& m : cloudComparisonModels()) {
    models.push_back({&m, numbers(hourly, "cloud_cover_" + m, "hourly", kSource),
                      numbers(hourly, "cloud_cover_low_" + m, "hourly", kSource),
                      numbers(hourly, "cloud_cover_mid_" + m, "hourly", kSource),
                      numbers(hourly, "cloud_cover_high_" + m, "hourly", kSource),
                      numbers(hourly, "precipitation_" + m, "hourly", kSource)});
  }
  for (std::size_t j = 0; j < times.size(); ++j) {
    SpreadAt entry;
    std::optional<double> low, high;
    int present = 0;
    for (const ModelSeries& m : models) {
      const std::optional<double> total = at(m.total, j);
      // Without a total the model is left out of this hour altogether, even if it has layer values
      // or precipitation.
      if (!total) continue;
      ++present;
      low = low ? std::min(*low, *total) : *total;
      high = high ? std::max(*high, *total) : *total;
      // Stands in for each missing layer: a total of 60 with no low value gives a low cover of 20.
      // Layers that are present keep their own values, so the three need not add up to the total.
      const double third = *total / 3;
      entry.models[*m.id] = ModelCloud{*total, at(m.low, j).value_or(third), at(m.mid, j).value_or(third),
                                             at(m.high, j).value_or(third), at(m.precipitation, j)};
    }
    // Totals of 20, 45 and 70 give a spread of 50. With at least one total, low and high are both
    // set, so the dereference holds.
    if (present >= 2) entry.spread = *high - *low;
    // Hours without a total from at least one model get no entry, and the lookup in
    // parseForecastAnswer then leaves the hour's model fields untouched.
    if (entry.spread || !entry.models.empty()) byTime[times[j]] = std::move(entry);
  }
  return byTime;
}

// Keys each row by its time text, as readSpread does. Every time gets an entry, even when all of
// its values are missing.
std::unordered_map<std::string, AirQualityAt> readAirQuality(const Json& answer) {
  constexpr const char* kSource = "air quality";
  std::unordered_map<std::string, AirQualityAt> byTime;
  const Json* hourly = section(answer, "hourly", kSource);
  const std::vector<std::string> times = texts(hourly, "hourly", kSource);
  if (times.empty()) return byTime;
  const Series pm10 = numbers(hourly, "pm10", "hourly", kSource);
  const Series pm2_5 = numbers(hourly, "pm2_5", "hourly", kSource);
  const Series dust = numbers(hourly, "dust", "hourly", kSource);
  const Series aod = numbers(hourly, "aerosol_optical_depth", "hourly", kSource);
  const Series aqi = numbers(hourly, "us_aqi", "hourly", kSource);
  for (std::size_t j = 0; j < times.size(); ++j) {
    // The values follow the declaration order of AirQualityAt. The first four share one type, so a
    // swap would compile and silently mix up the quantities.
    AirQualityAt entry{at(aod, j), at(pm2_5, j), at(pm10, j), at(dust, j), rounded(at(aqi, j)),
                       {{"aq_pm10", at(pm10, j)},
                        {"aq_pm2_5", at(pm2_5, j)},
                        {"aq_dust", at(dust, j)},
                        {"aq_aerosol_optical_depth", at(aod, j)},
                        {"aq_us_aqi", at(aqi, j)}}};
    byTime[times[j]] = std::move(entry);
  }
  return byTime;
}

// The leading characters [from, from + count) of `text` as a number; the
// fallback when they are missing or not all digits.
int initField(const std::string& text, std::size_t from, std::size_t count, int fallback) {
  // Checking the length first keeps the loop within the text. For "2024051206", from 4 and count 2
  // give the month 5.
  if (text.size() < from + count) return fallback;
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return fallback;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A field of a seeing row as an integer, cut toward zero: 7.9 gives 7. A missing, non-numeric or
// out-of-range value gives none instead of an error.
std::optional<int> truncatedInt(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  if (!(std::abs(value) < 2e9)) return std::nullopt;
  return static_cast<int>(std::trunc(value));
}

// Copies seeing and transparency to the hours whose instant equals a time point. Seeing is
// optional, so an answer of unexpected shape is dropped without an error and the hours keep what
// they had.
void applySeeingSeries(const Json& answer, std::vector<ForecastHour>& hours) {
  if (!answer.is_object()) return;
  const auto init = answer.find("init");
  const auto series = answer.find("dataseries");
  if (init == answer.end() || !init->is_string() || series == answer.end() || !series->is_array()) return;
  const std::string text = init->get<std::string>();
  // The start text needs ten digits' worth of characters, year to hour. After this check the
  // fallbacks of initField apply only where a character is not a digit.
  if (text.size() < 10) return;
  const base::DateTime base = base::DateTime::utc(initField(text, 0, 4, 0), initField(text, 4, 2, 1),
                                                  initField(text, 6, 2, 1), initField(text, 8, 2, 0));
  // Keyed by microseconds since the epoch, so no time text or zone takes part in the match.
  std::unordered_map<std::int64_t, std::pair<std::optional<int>, std::optional<int>>> byInstant;
  for (const Json& entry : *series) {
    if (!entry.is_object()) continue;
    const auto timepoint = entry.find("timepoint");
    if (timepoint == entry.end() || !timepoint->is_number()) continue;
    const double hoursAhead = std::trunc(timepoint->get<double>());
    // The product reaches days ahead; a time point beyond a century is no time.
    if (!(std::abs(hoursAhead) < 1e6)) continue;
    // Time points count hours from the start of the run: a start at 06:00 UTC and a time point of
    // 3 give 09:00 UTC. The bound of 1e6 hours keeps the product near 3.6e15, well within 64 bits.
    const std::int64_t instant =
        base.microsecondsSinceEpoch() + static_cast<std::int64_t>(hoursAhead) * 3'600'000'000LL;
    byInstant[instant] = {truncatedInt(entry, "seeing"), truncatedInt(entry, "transparency")};
  }
  for (ForecastHour& hour : hours) {
    // Only an exact match counts. Hours between two time points are not interpolated.
    const auto it = byInstant.find(hour.time.microsecondsSinceEpoch());
    if (it == byInstant.end()) continue;
    hour.seeing = it->second.first;
    hour.transparency = it->second.second;
  }
}

}  // namespace

// Works in two steps: the body's right ascension and declination for this observer, then their
// conversion to the horizon. Both steps must use the same time and observer.
std::pair<double, double> bodyAltitudeAzimuth(astro::Body body, const base::DateTime& instant, double lat,
                                              double lng) {
  const astro::AstroTime time = astroTimeOf(instant);
  const astro::Observer observer{lat, lng, 0};
  const auto equatorial = astro::computeEquatorial(body, time, observer, astro::EquatorEpoch::OfDate);
  const auto horizon = astro::computeHorizon(time, observer, equatorial.ra, equatorial.dec, astro::Refraction::None);
  return {horizon.altitude, horizon.azimuth};
}

double moonIlluminationAt(const base::DateTime& instant) {
  const double phase = astro::moonPhase(astroTimeOf(instant));
  // The phase is in degrees: 0 (new moon) gives 0, 90 gives 0.5 and 180 (full moon) gives 1.
  return (1 - std::cos(phase * std::numbers::pi / 180)) / 2;
}

PointForecast parseForecastAnswer(const Json& main, const Json& spread, const Json& airQuality,
                                  const Json& seeing, std::optional<base::DateTime> fetchedAt, bool fromCache,
                                  double lat, double lng, bool isArchive) {
  constexpr const char* kSource = "forecast";
  const Json* hourly = section(main, "hourly", kSource);
  const std::vector<std::string> times = texts(hourly, "hourly", kSource);
  // Also stops a null main answer, for which section() returned nothing. Past this line `main` is
  // known to be an object, which the find below relies on.
  if (times.empty()) fail(ForecastAnswerError::Kind::missingTimes, kSource, "no hourly times");

  // An answer without an offset is read as UTC. The one offset applies to all hours and days of
  // the answer.
  std::int64_t offsetSeconds = 0;
  if (const auto it = main.find("utc_offset_seconds"); it != main.end() && !it->is_null()) {
    if (!it->is_number()) fail(ForecastAnswerError::Kind::type, kSource, "utc_offset_seconds is not a number");
    const double offset = std::trunc(it->get<double>());
    // Zones differ from UTC by at most a day.
    if (!(std::abs(offset) <= 86400)) fail(ForecastAnswerError::Kind::format, kSource, "utc_offset_seconds is out of range");
    offsetSeconds = static_cast<std::int64_t>(offset);
  }
  const base::Duration offset = base::Duration::seconds(offsetSeconds);

  // columns[k] always belongs to hourlyKeys[k]; both the lookup below and the filling of
  // hour.variables depend on this shared order.
  const std::vector<std::string>& hourlyKeys = forecastHourlyVariables();
  std::vector<Series> columns;
  columns.reserve(hourlyKeys.size());
  for (const std::string& key : hourlyKeys) columns.push_back(numbers(hourly, key, "hourly", kSource));
  // Returns a reference into `columns`, so the vector must be complete before the first call and
  // must not grow afterwards.
  const auto column = [&](std::string_view key) -> const Series& {
    for (std::size_t k = 0; k < hourlyKeys.size(); ++k) {
      if (hourlyKeys[k] == key) return columns[k];
    }
    // Reached when a name used below is not in forecastHourlyVariables(), which is a programming
    // error. A listed variable that the answer lacks gives an empty series instead.
    throw std::logic_error("not a forecast hourly variable");
  };
  const Series& weatherCode = column("weather_code");
  const Series& cloudLow = column("cloud_cover_low");
  const Series& cloudMid = column("cloud_cover_mid");
  const Series& cloudHigh = column("cloud_cover_high");
  const Series& cloudCover = column("cloud_cover");
  const Series& temperature = column("temperature_2m");
  const Series& dewPoint = column("dew_point_2m");
  const Series& apparentTemperature = column("apparent_temperature");
  const Series& wetBulb = column("wet_bulb_temperature_2m");
  const Series& humidity = column("relative_humidity_2m");
  const Series& windSpeed = column("wind_speed_10m");
  const Series& windGusts = column("wind_gusts_10m");
  const Series& windDirection = column("wind_direction_10m");
  const Series& visibility = column("visibility");
  const Series& precipitationProbability = column("precipitation_probability");
  const Series& precipitation = column("precipitation");
  const Series& rain = column("rain");
  const Series& showers = column("showers");
  const Series& snowfall = column("snowfall");
  const Series& uvIndex = column("uv_index");
  const Series& directRadiation = column("direct_radiation");
  const Series& cape = column("cape");
  const Series& convectiveInhibition = column("convective_inhibition");
  const Series& liftedIndex = column("lifted_index");
  const Series& vapourPressureDeficit = column("vapour_pressure_deficit");
  const Series& freezingLevelHeight = column("freezing_level_height");
  const Series& boundaryLayerHeight = column("boundary_layer_height");

  // Both are read before any hour is built. A value of the wrong type in either one throws and so
  // ends the whole parse, even when the main answer is sound.
  const auto spreadByTime = readSpread(spread);
  const auto airByTime = readAirQuality(airQuality);

  PointForecast forecast;
  forecast.isArchive = isArchive;
  forecast.fromCache = fromCache;
  forecast.fetchedAt = fetchedAt;
  forecast.hours.reserve(times.size());
  bool anyTemperature = false;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const std::string& text = times[i];
    ForecastHour hour;
    // localTime keeps the place's clock reading for display and for nearestForecastHour; time is
    // the real instant that astronomy and seeing need.
    std::tie(hour.localTime, hour.time) = hourInstants(text, offset, kSource);
    hour.weatherCode = rounded(at(weatherCode, i));
    // A missing layer becomes 0 in these plain fields. Whether the value was present can still be
    // told from hour.variables, which is given the optional itself.
    hour.cloudLow = at(cloudLow, i).value_or(0);
    hour.cloudMid = at(cloudMid, i).value_or(0);
    hour.cloudHigh = at(cloudHigh, i).value_or(0);
    // Without a total, the largest layer stands in: 20, 50 and 10 give 50. The three layers must
    // therefore be set first.
    hour.cloudTotal = at(cloudCover, i).value_or(std::max(hour.cloudLow, std::max(hour.cloudMid, hour.cloudHigh)));
    hour.temperature = at(temperature, i);
    hour.dewPoint = at(dewPoint, i);
    hour.apparentTemperature = at(apparentTemperature, i);
    hour.wetBulbTemperature = at(wetBulb, i);
    hour.humidity = at(humidity, i);
    hour.windSpeed = at(windSpeed, i);
    hour.windGusts = at(windGusts, i);
    hour.windDirection = at(windDirection, i);
    // The answer's metres become kilometres here, so 24000 gives 24, while hour.variables keeps
    // the metres.
    if (const auto metres = at(visibility, i)) hour.visibilityKm = *metres / 1000;
    hour.precipitationProbability = at(precipitationProbability, i);
    hour.precipitation = at(precipitation, i);
    hour.rain = at(rain, i);
    hour.showers = at(showers, i);
    hour.snowfall = at(snowfall, i);
    hour.uvIndex = at(uvIndex, i);
    hour.directRadiation = at(directRadiation, i);
    hour.cape = at(cape, i);
    hour.convectiveInhibition = at(convectiveInhibition, i);
    hour.liftedIndex = at(liftedIndex, i);
    hour.vapourPressureDeficit = at(vapourPressureDeficit, i);
    hour.freezingLevelHeight = at(freezingLevelHeight, i);
    hour.boundaryLayerHeight = at(boundaryLayerHeight, i);
    // Room for the hourly keys and the five "aq_" entries of readAirQuality.
    hour.variables.reserve(hourlyKeys.size() + 5);
    for (std::size_t k = 0; k < hourlyKeys.size(); ++k) hour.variables.add(hourlyKeys[k], at(columns[k], i));
    // The raw text is the key, so both answers must write their times in the same form; an hour
    // without a match keeps its air fields as they were.
    if (const auto air = airByTime.find(text); air != airByTime.end()) {
      hour.aerosolOpticalDepth = air->second.aerosolOpticalDepth;
      hour.pm2_5 = air->second.pm2_5;
      hour.pm10 = air->second.pm10;
      hour.dust = air->second.dust;
      hour.usAqi = air->second.usAqi;
      for (const auto& [key, value] : air->second.variables) hour.variables.add(key, value);  // no hourly key starts with "aq_"
    }
    if (const auto models = spreadByTime.find(text); models != spreadByTime.end()) {
      hour.modelClouds = models->second.models;
      hour.cloudSpread = models->second.spread;
    }
    // Uses hour.time and not localTime, whose instant depends on the device zone and would put the
    // Sun and Moon in the wrong place.
    hour.sunAltitude = bodyAltitudeAzimuth(astro::Body::Sun, hour.time, lat, lng).first;
    hour.moonAltitude = bodyAltitudeAzimuth(astro::Body::Moon, hour.time, lat, lng).first;
    hour.moonIllumination = moonIlluminationAt(hour.time);
    anyTemperature = anyTemperature || hour.temperature.has_value();
    forecast.hours.push_back(std::move(hour));
  }
  // One hour with a temperature is enough to accept the forecast; the other hours may lack it.
  if (!anyTemperature) {
    throw ForecastServiceError(ForecastServiceError::Kind::noCoverage,
                               "forecast answer: no hour has a temperature; the model does not cover the place");
  }

  forecast.hours.link();
  // Runs after the loop because it goes through the finished hours and needs their instants.
  applySeeingSeries(seeing, forecast.hours);

  // The daily section is optional: when it or its times are missing, the forecast simply has no
  // days.
  const Json* daily = section(main, "daily", kSource);
  const std::vector<std::string> dayTimes = texts(daily, "daily", kSource);
  // The key pointers lead into the list of forecastDailyVariables(), which has to outlive the loop
  // over the days.
  std::vector<std::pair<const std::string*, Series>> dailyColumns;
  for (const std::string& key : forecastDailyVariables()) dailyColumns.emplace_back(&key, numbers(daily, key, "daily", kSource));
  forecast.days.reserve(dayTimes.size());
  for (std::size_t i = 0; i < dayTimes.size(); ++i) {
    const base::DateTime wall = wallClockAsUtc(dayTimes[i], kSource);
    ForecastDayWind day;
    base::DateTime noon;
    try {
      // The place's calendar date as midnight in the device zone; only its date fields matter, not
      // its instant.
      day.date = base::DateTime::local(wall.year(), wall.month(), wall.day());
      // Noon on the place's clock as a UTC instant: with an offset of 7200 seconds this is 10:00
      // UTC.
      noon = base::DateTime::utc(wall.year(), wall.month(), wall.day(), 12) - offset;
    } catch (const std::out_of_range&) {
      fail(ForecastAnswerError::Kind::format, kSource, "\"" + dayTimes[i] + "\" is out of range");
    }
    day.sunAltitudeAtNoon = bodyAltitudeAzimuth(astro::Body::Sun, noon, lat, lng).first;
    day.moonIlluminationAtNoon = moonIlluminationAt(noon);
    day.values.reserve(dailyColumns.size());
    for (const auto& [key, values] : dailyColumns) day.values.add(*key, at(values, i));
    // Read back from day.values, so it has to follow the loop that fills them.
    day.weatherCode = rounded(day.values.value("weather_code"));
    forecast.days.push_back(std::move(day));
  }
  return forecast;
}

// Scans all hours, so they need not be sorted. The result points into forecast.hours and is valid
// only while that forecast lives unchanged.
const ForecastHour* nearestForecastHour(const PointForecast& forecast, const base::DateTime& dateTime) {
  const ForecastHour* nearest = nullptr;
  std::int64_t best = 0;
  for (const ForecastHour& hour : forecast.hours) {
    // Whole minutes, truncated toward zero.
    const std::int64_t minutes = std::llabs(
        (hour.localTime.microsecondsSinceEpoch() - dateTime.microsecondsSinceEpoch()) / 60'000'000LL);
    // The strict comparison keeps the earlier entry on a tie: at 14:30, with hours at 14:00 and
    // 15:00 in that order, 14:00 wins.
    if (!nearest || minutes < best) {
      nearest = &hour;
      best = minutes;
    }
  }
  return nearest && best <= 90 ? nearest : nullptr;
}

}  // namespace orvane::weather
