/*
 * Reads two JSON products into time-ordered value lists and builds the request path for one of
 * them. The parsers separate two kinds of trouble: a wrong structure or a value of the wrong type
 * throws, while a null, a missing value or an unreadable time drops only that entry. The order of
 * the input is not relied on, since both lists are sorted before they are returned.
 */
#include "weather/space_weather/core/geomagnetic_index_series.h"

#include <cmath>
#include <optional>

#include "weather/space_weather/core/gfz_kp_series.h"
#include "weather/space_weather/core/solar_wind_series.h"
#include "weather/space_weather/core/space_weather_product_error.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// A time value as text read the SWPC way; a value that is not a text has no
// time.
std::optional<base::DateTime> stampOf(const json& value) {
  if (!value.is_string()) return std::nullopt;
  return parseSolarWindTime(value.get_ref<const std::string&>());
}

// A number, none for null or a missing member; another type fails the answer.
std::optional<double> optionalNumber(const json* value, const char* what) {
  if (value == nullptr || value->is_null()) return std::nullopt;
  if (!value->is_number()) throw SpaceWeatherProductError(std::string(what) + " is not a number");
  const double number = value->get<double>();
  // NaN and infinity count as no value, so they never enter a series.
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

// The pointer leads into `object` and is good only while that document lives unchanged; null means
// the member is missing.
const json* memberOf(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A list member, or an empty list when it is missing or null.
const json& listMember(const json& object, const char* key) {
  // Static, because the function returns a reference that must outlive the call.
  static const json kEmpty = json::array();
  const json* found = memberOf(object, key);
  if (found == nullptr || found->is_null()) return kEmpty;
  if (!found->is_array()) throw SpaceWeatherProductError(std::string("Hp30 answer: \"") + key + "\" is not a list");
  return *found;
}

}  // namespace

std::vector<TimedValue> parseDstSeries(const json& document) {
  if (!document.is_array()) throw SpaceWeatherProductError("kyoto-dst.json: the document is not a list");
  std::vector<TimedValue> series;
  for (std::size_t i = 0; i < document.size(); ++i) {
    const json& row = document[i];
    if (!row.is_object()) {
      throw SpaceWeatherProductError("kyoto-dst.json: element " + std::to_string(i) + " is not an object");
    }
    const json* time = memberOf(row, "time_tag");
    const std::optional<base::DateTime> stamp = time ? stampOf(*time) : std::nullopt;
    // The value is checked even when the row has no readable time, so a wrongly typed "dst" throws
    // there too. The temporary message text lives until the end of this statement, which keeps its
    // c_str() usable during the call.
    const std::optional<double> value =
        optionalNumber(memberOf(row, "dst"), ("kyoto-dst.json: \"dst\" of element " + std::to_string(i)).c_str());
    if (stamp && value) series.push_back({*stamp, *value});
  }
  sortByTime(series);
  return series;
}

std::vector<TimedValue> parseHp30Series(const json& document) {
  if (!document.is_object()) throw SpaceWeatherProductError("Hp30 answer: the document is not an object");
  const json& times = listMember(document, "datetime");
  const json& values = listMember(document, "Hp30");
  // With five times and four values, four pairs are read and the last time is dropped.
  const std::size_t count = std::min(times.size(), values.size());
  std::vector<TimedValue> series;
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<double> value =
        optionalNumber(&values[i], ("Hp30 answer: value " + std::to_string(i)).c_str());
    const std::optional<base::DateTime> stamp = stampOf(times[i]);
    // Zero is a valid reading, so only values below it are left out.
    if (stamp && value && *value >= 0) series.push_back({*stamp, *value});
  }
  sortByTime(series);
  return series;
}

std::string hp30RequestPath(const base::DateTime& now) {
  const base::DateTime utc = now.toUtc();
  // Cuts to the full hour and adds one: 13:20 and exactly 13:00 both give 14:00. The conversion to
  // UTC comes first because gfzHourStamp writes the fields as they are and appends "Z".
  const base::DateTime end = base::DateTime::utc(utc.year(), utc.month(), utc.day(), utc.hour()).add(base::Duration::hours(1));
  const base::DateTime start = end.subtract(base::Duration::days(31));
  return "/app/json/?start=" + gfzHourStamp(start) + "&end=" + gfzHourStamp(end) + "&index=Hp30";
}

}  // namespace orvane::weather
