/*
 * Turns SWPC's solar wind JSON into time-sorted series. Real-time lists of objects go through
 * parseRealtimeSeries once per key, while product tables with a header row go through
 * parseProductColumns, which fills all requested columns in one pass. Both use parseSolarWindTime
 * and the same text and number readers, so an unreadable cell costs one sample while a wrong
 * document shape throws. The record builders at the end only name the columns and move the results
 * into place.
 */
#include "weather/space_weather/core/solar_wind_series.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/text_trim.h"

namespace orvane::weather {
namespace {

using nlohmann::json;

// The value's text form: a text as it stands, a number or boolean as JSON
// writes it, anything else (missing, null, list, map) empty.
std::string textForm(const json& value) {
  // Returned directly because dump() would put quotes round a text, and neither times nor column
  // names would match then.
  if (value.is_string()) return value.get_ref<const std::string&>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return {};
}

std::optional<double> numberOfText(std::string_view text) {
  text = base::trimmedText(text);
  // from_chars accepts no leading plus sign, so "+4.5" is read as "4.5". The end check further
  // down refuses trailing text such as "4.5x".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A non-finite value has no place on a chart.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Accepts a JSON number or a text holding one. A missing or null member gives an empty text and a
// boolean gives "true" or "false", and none of these parses.
std::optional<double> numberOf(const json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  return numberOfText(textForm(value));
}

// The reference points into the row or at one shared null value, so callers need no test for a
// missing key but must not keep it longer than the document.
const json& member(const json& row, std::string_view key) {
  static const json kMissing;
  const auto it = row.find(key);
  return it == row.end() ? kMissing : *it;
}

bool isActive(const json& row) {
  const json& active = member(row, "active");
  return active.is_boolean() && active.get<bool>();
}

void requireList(const json& document) {
  if (!document.is_array()) throw SolarWindFormatError("the solar-wind document is not a JSON list");
}

}  // namespace

std::optional<base::DateTime> parseSolarWindTime(std::string_view text) {
  std::string normal(base::trimmedText(text));
  // "2024-05-01 12:00:00" becomes "2024-05-01T12:00:00Z"; the Z marks the time as UTC.
  std::replace(normal.begin(), normal.end(), ' ', 'T');
  if (!normal.ends_with('Z')) normal += 'Z';
  const std::optional<base::DateTime> time = base::DateTime::tryParse(normal);
  if (!time) return std::nullopt;
  return time->toUtc();
}

std::vector<TimedValue> parseRealtimeSeries(const json& document, std::string_view key) {
  requireList(document);
  // Decided over the whole document before reading rows: once a single row has the key, rows
  // without it count as inactive and are dropped. With no such key anywhere, every object row is
  // read.
  const bool anyActiveKey = std::any_of(document.begin(), document.end(), [](const json& row) {
    return row.is_object() && row.contains("active");
  });
  std::vector<TimedValue> series;
  series.reserve(document.size());
  for (const json& row : document) {
    if (!row.is_object() || (anyActiveKey && !isActive(row))) continue;
    const std::optional<base::DateTime> time = parseSolarWindTime(textForm(member(row, "time_tag")));
    if (!time) continue;
    const std::optional<double> value = numberOf(member(row, key));
    if (!value) continue;
    series.push_back({*time, *value});
  }
  // The feed's own order is not relied on; solarWindNewestTime takes the last sample as the
  // newest.
  sortByTime(series);
  return series;
}

std::optional<std::string> realtimeFeedSource(const json& document) {
  if (!document.is_array()) return std::nullopt;
  std::optional<std::string> anySource;
  for (const json& row : document) {
    if (!row.is_object()) continue;
    const std::string source(base::trimmedText(textForm(member(row, "source"))));
    if (source.empty()) continue;
    if (isActive(row)) return source;
    // Kept only as a fallback, since a later active row still wins. An inactive "A" followed by an
    // active "B" gives "B"; without an active row the answer is "A".
    if (!anySource) anySource = source;
  }
  return anySource;
}

std::vector<std::vector<TimedValue>> parseProductColumns(const json& document, std::string_view timeColumn,
                                                         const std::vector<std::string_view>& valueColumns,
                                                         std::size_t limit) {
  requireList(document);
  // Sized before the early return, so an empty table still gives one empty series per column and
  // the callers can index the result.
  std::vector<std::vector<TimedValue>> columns(valueColumns.size());
  if (document.empty()) return columns;
  // Checked for all rows up front, because the code below takes sizes and elements of rows as
  // lists. One malformed row rejects the whole table before any sample is read.
  if (!std::all_of(document.begin(), document.end(), [](const json& row) { return row.is_array(); })) {
    throw SolarWindFormatError("a row of the solar-wind table is not a JSON list");
  }
  const json& header = document.front();
  // Columns are found by name, so the product may reorder them or add others. The first match
  // counts.
  const auto indexOf = [&](std::string_view name) -> std::size_t {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (textForm(header[i]) == name) return i;
    }
    throw SolarWindFormatError("missing column");
  };
  const std::size_t timeIndex = indexOf(timeColumn);
  std::vector<std::size_t> valueIndexes;
  for (std::string_view name : valueColumns) valueIndexes.push_back(indexOf(name));
  // The document has at least the header here, so the subtraction cannot wrap.
  for (auto& column : columns) column.reserve(document.size() - 1);
  for (std::size_t r = 1; r < document.size(); ++r) {
    const json& row = document[r];
    if (row.size() <= timeIndex) continue;
    // Once per row: reading the time is most of the work.
    const std::optional<base::DateTime> time = parseSolarWindTime(textForm(row[timeIndex]));
    if (!time) continue;
    for (std::size_t c = 0; c < valueIndexes.size(); ++c) {
      // Tested per column, so a row cut short still gives the values it does have.
      if (row.size() <= valueIndexes[c]) continue;
      const std::optional<double> value = numberOfText(textForm(row[valueIndexes[c]]));
      // Columns grow independently: a null density skips that sample but keeps the speed of the
      // same row. Equal indexes in two columns therefore need not mean equal times.
      if (value) columns[c].push_back({*time, *value});
    }
  }
  for (auto& column : columns) {
    sortByTime(column);
    column = thinSeries(std::move(column), limit);
  }
  return columns;
}

SolarWindPlasma parseRealtimePlasma(const json& document) {
  return {.source = realtimeFeedSource(document),
          .density = parseRealtimeSeries(document, "proton_density"),
          .speed = parseRealtimeSeries(document, "proton_speed"),
          .temperature = parseRealtimeSeries(document, "proton_temperature")};
}

SolarWindMag parseRealtimeMag(const json& document) {
  return {.source = realtimeFeedSource(document),
          .bt = parseRealtimeSeries(document, "bt"),
          .bz = parseRealtimeSeries(document, "bz_gsm"),
          .lat = parseRealtimeSeries(document, "theta_gsm"),
          .lon = parseRealtimeSeries(document, "phi_gsm")};
}

SolarWindPlasma parsePlasmaProduct(const json& document) {
  // The order of names fixes the indexes on the next line; change both together, here and in the
  // two builders below.
  auto columns = parseProductColumns(document, "time_tag", {"density", "speed", "temperature"});
  return {.density = std::move(columns[0]), .speed = std::move(columns[1]), .temperature = std::move(columns[2])};
}

SolarWindMag parseMagProduct(const json& document) {
  auto columns = parseProductColumns(document, "time_tag", {"bt", "bz_gsm", "lat_gsm", "lon_gsm"});
  return {.bt = std::move(columns[0]),
          .bz = std::move(columns[1]),
          .lat = std::move(columns[2]),
          .lon = std::move(columns[3])};
}

PropagatedSolarWind parsePropagatedSolarWind(const json& document, std::size_t budget) {
  auto columns =
      parseProductColumns(document, "propagated_time_tag", {"bt", "bz", "density", "speed", "temperature"}, budget);
  // Source, latitude and longitude stay at their empty defaults, which is what makes
  // applySolarWindRecords clear the shown direction.
  return {.mag = {.bt = std::move(columns[0]), .bz = std::move(columns[1])},
          .plasma = {.density = std::move(columns[2]),
                     .speed = std::move(columns[3]),
                     .temperature = std::move(columns[4])}};
}

bool isPlasmaEmpty(const std::optional<SolarWindPlasma>& plasma) {
  return !plasma || (plasma->speed.empty() && plasma->density.empty() && plasma->temperature.empty());
}

}  // namespace orvane::weather
