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
  if (value.is_string()) return value.get_ref<const std::string&>();
  if (value.is_number() || value.is_boolean()) return value.dump();
  return {};
}

std::optional<double> numberOfText(std::string_view text) {
  text = base::trimmedText(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A non-finite value has no place on a chart.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<double> numberOf(const json& value) {
  if (value.is_number()) {
    const double number = value.get<double>();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  return numberOfText(textForm(value));
}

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
  std::replace(normal.begin(), normal.end(), ' ', 'T');
  if (!normal.ends_with('Z')) normal += 'Z';
  const std::optional<base::DateTime> time = base::DateTime::tryParse(normal);
  if (!time) return std::nullopt;
  return time->toUtc();
}

std::vector<TimedValue> parseRealtimeSeries(const json& document, std::string_view key) {
  requireList(document);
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
    if (!anySource) anySource = source;
  }
  return anySource;
}

std::vector<TimedValue> parseProductSeries(const json& document, std::string_view timeColumn,
                                           std::string_view valueColumn, std::size_t limit) {
  requireList(document);
  if (document.empty()) return {};
  if (!std::all_of(document.begin(), document.end(), [](const json& row) { return row.is_array(); })) {
    throw SolarWindFormatError("a row of the solar-wind table is not a JSON list");
  }
  const json& header = document.front();
  std::optional<std::size_t> timeIndex;
  std::optional<std::size_t> valueIndex;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = textForm(header[i]);
    if (!timeIndex && name == timeColumn) timeIndex = i;
    if (!valueIndex && name == valueColumn) valueIndex = i;
  }
  if (!timeIndex || !valueIndex) throw SolarWindFormatError("missing column");
  const std::size_t needed = std::max(*timeIndex, *valueIndex) + 1;
  std::vector<TimedValue> series;
  series.reserve(document.size() - 1);
  for (std::size_t r = 1; r < document.size(); ++r) {
    const json& row = document[r];
    if (row.size() < needed) continue;
    const std::optional<base::DateTime> time = parseSolarWindTime(textForm(row[*timeIndex]));
    if (!time) continue;
    const std::optional<double> value = numberOfText(textForm(row[*valueIndex]));
    if (!value) continue;
    series.push_back({*time, *value});
  }
  sortByTime(series);
  return thinSeries(std::move(series), limit);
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
  return {.density = parseProductSeries(document, "time_tag", "density"),
          .speed = parseProductSeries(document, "time_tag", "speed"),
          .temperature = parseProductSeries(document, "time_tag", "temperature")};
}

SolarWindMag parseMagProduct(const json& document) {
  return {.bt = parseProductSeries(document, "time_tag", "bt"),
          .bz = parseProductSeries(document, "time_tag", "bz_gsm"),
          .lat = parseProductSeries(document, "time_tag", "lat_gsm"),
          .lon = parseProductSeries(document, "time_tag", "lon_gsm")};
}

PropagatedSolarWind parsePropagatedSolarWind(const json& document, std::size_t budget) {
  constexpr std::string_view kTime = "propagated_time_tag";
  return {.mag = {.bt = parseProductSeries(document, kTime, "bt", budget), .bz = parseProductSeries(document, kTime, "bz", budget)},
          .plasma = {.density = parseProductSeries(document, kTime, "density", budget),
                     .speed = parseProductSeries(document, kTime, "speed", budget),
                     .temperature = parseProductSeries(document, kTime, "temperature", budget)}};
}

bool isPlasmaEmpty(const std::optional<SolarWindPlasma>& plasma) {
  return !plasma || (plasma->speed.empty() && plasma->density.empty() && plasma->temperature.empty());
}

}  // namespace orvane::weather
