/*
 * Turns an hourly model answer, made of one time array and parallel value arrays, into separate
 * series and derives high and low waters from the sea level. Local times are moved to UTC with the
 * offset given in the answer. Missing values leave gaps in their own series, while values of the
 * wrong type throw. The extremes are computed last because they need the finished sea level list.
 */
#include "weather/tides/core/marine_model_forecast.h"

#include <cmath>
#include <limits>

#include "weather/tides/core/tide_json_values.h"
#include "weather/tides/core/tide_read_error.h"
#include "weather/tides/core/tide_text_fields.h"

namespace orvane::weather {
namespace {

constexpr const char* kSource = "Open-Meteo marine forecast";
// Two extremes of the same kind closer than two and a half hours count as one.
constexpr std::int64_t kSameKindGapMinutes = 150;

}  // namespace

std::optional<base::DateTime> parseMarineLocalTime(std::string_view text, const nlohmann::json& offset) {
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  // Stays 0 when the offset is missing, not a number or out of range, so the text is then taken as
  // UTC.
  long long offsetSeconds = 0;
  if (offset.is_number()) {
    const double value = offset.get<double>();
    // A whole number of seconds; anything beyond a day's worth of zones is no offset.
    if (std::isfinite(value) && std::fabs(value) < 1e7) offsetSeconds = static_cast<long long>(value);
  }
  // Local time is ahead of UTC by the offset, hence the subtraction: 14:00 with an offset of 7200
  // becomes 12:00 UTC.
  return utcInstantOfFields(parsed->year(), parsed->month(), parsed->day(), parsed->hour(), parsed->minute(),
                            parsed->second() - offsetSeconds);
}

std::vector<TideExtreme> findMarineExtremes(const std::vector<TidePoint>& seaLevel) {
  std::vector<TideExtreme> extremes;
  if (seaLevel.size() < 3) return extremes;
  // The first and last points have a neighbour on one side only and are never reported.
  for (std::size_t i = 1; i + 1 < seaLevel.size(); ++i) {
    const double p = seaLevel[i - 1].height;
    const double c = seaLevel[i].height;
    const double q = seaLevel[i + 1].height;
    bool isHigh;
    // Equality is allowed on the earlier side alone, so a flat top is reported once, at its last
    // point: in 1.0, 1.4, 1.4, 1.0 the second 1.4 is the high water.
    if (c >= p && c > q) {
      isHigh = true;
    } else if (c <= p && c < q) {
      isHigh = false;
    } else {
      continue;
    }
    if (!extremes.empty()) {
      const TideExtreme& last = extremes.back();
      const std::int64_t minutes = seaLevel[i].time.difference(last.time).inMinutes();
      // Compares with the last kept extreme only, and the earlier one stays even if the new one is
      // more pronounced. Highs at 06:00 and 08:00 are 120 minutes apart, so the second is dropped.
      // The lower bound makes the test work for times that run backwards too.
      if (minutes > -kSameKindGapMinutes && minutes < kSameKindGapMinutes && last.isHigh == isHigh) continue;
    }
    extremes.push_back({.time = seaLevel[i].time, .height = c, .isHigh = isHigh});
  }
  return extremes;
}

MarineModelForecast readMarineModelForecast(const nlohmann::json& answer) {
  if (!answer.is_object()) throw TideReadError(kSource, "the answer is not a JSON object");
  const nlohmann::json& hourly = tideMember(answer, "hourly");
  if (!hourly.is_object()) throw TideReadError(kSource, "\"hourly\" is missing");
  const nlohmann::json& times = tideMember(hourly, "time");
  if (!times.is_array()) throw TideReadError(kSource, "\"hourly\".\"time\" is missing");
  const nlohmann::json& offset = tideMember(answer, "utc_offset_seconds");

  MarineModelForecast forecast;
  // Ties a JSON key to the list it fills. Every quantity travels in TidePoint's height, including
  // wave direction and period.
  struct Field {
    const char* key;
    std::vector<TidePoint>* list;
  };
  const Field fields[] = {
      {"sea_level_height_msl", &forecast.seaLevel},
      {"wave_height", &forecast.waveHeight},
      {"swell_wave_height", &forecast.swellWaveHeight},
      {"swell_wave_direction", &forecast.swellWaveDirection},
      {"swell_wave_period", &forecast.swellWavePeriod},
  };
  for (std::size_t i = 0; i < times.size(); ++i) {
    // A time that is not a text throws, whereas a text that cannot be parsed merely skips that
    // index below.
    if (!times[i].is_string()) throw TideReadError(kSource, "time " + std::to_string(i) + " is not a text");
    const std::optional<base::DateTime> time = parseMarineLocalTime(times[i].get_ref<const std::string&>(), offset);
    if (!time) continue;
    for (const Field& field : fields) {
      const nlohmann::json& values = tideMember(hourly, field.key);
      // Index i belongs to the same hour in every array. A short array or a null skips one value,
      // so the lists can differ in length and must be matched by time, not by index.
      if (!values.is_array() || values.size() <= i || values[i].is_null()) continue;
      if (!values[i].is_number()) {
        throw TideReadError(kSource, std::string("\"") + field.key + "\" " + std::to_string(i) + " is not a number");
      }
      field.list->push_back({.time = *time, .height = values[i].get<double>()});
    }
  }
  const nlohmann::json& latitude = tideMember(answer, "latitude");
  const nlohmann::json& longitude = tideMember(answer, "longitude");
  if (!latitude.is_number() || !longitude.is_number()) {
    throw TideReadError(kSource, "\"latitude\" or \"longitude\" is missing");
  }
  forecast.latitude = latitude.get<double>();
  forecast.longitude = longitude.get<double>();
  // Must follow the loop above, which fills seaLevel.
  forecast.extremes = findMarineExtremes(forecast.seaLevel);
  const std::optional<std::string> unit = tideTextOf(tideMember(tideMember(answer, "hourly_units"), "sea_level_height_msl"));
  // Metres are assumed when the answer gives no readable unit; the heights themselves are not
  // converted.
  forecast.unit = unit ? *unit : "m";
  return forecast;
}

}  // namespace orvane::weather
