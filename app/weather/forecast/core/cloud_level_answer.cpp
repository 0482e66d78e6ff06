/*
 * Builds the request for a batch of cloud cells and reads the answer back into one series per
 * cell. Both directions take their variable names from the same two key helpers, so a renamed
 * variable stays in step. Reading is strict about structure, where a wrong type throws with the
 * cell's index, and lenient about single values, which become not-a-number. Cells are matched to
 * the request by position alone.
 */
#include "weather/forecast/core/cloud_level_answer.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {
namespace {

using Json = nlohmann::json;

// Marks an absent value inside plain float lists. It compares unequal to itself, so readers have
// to test it with std::isnan.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

// Sets the order of the variables in the request. The reader looks them up by key and does not
// depend on it.
constexpr CloudBand kBands[] = {CloudBand::low, CloudBand::mid, CloudBand::high};

std::string coverKey(CloudBand band) { return "cloud_cover_" + std::string(cloudBandName(band)); }
std::string heightKey(CloudBand band) {
  return "geopotential_height_" + std::to_string(cloudBandPressureLevel(band)) + "hPa";
}

// Being noreturn, it lets the readers go on after a failed check without a return of their own.
// The index counts from 0.
[[noreturn]] void fail(std::size_t cell, const std::string& what) {
  throw CloudLevelAnswerError("cloud-level answer, cell " + std::to_string(cell) + ": " + what);
}

// The answer's times carry no zone and mean UTC.
base::DateTime utcTime(const Json& value, std::size_t cell) {
  if (!value.is_string()) fail(cell, std::string("a time is a ") + value.type_name() + ", not a text");
  const std::string text = value.get<std::string>();
  // A text without "T" is refused before parsing, so a bare date cannot pass as a time.
  const std::optional<base::DateTime> time =
      text.find('T') == std::string::npos ? std::nullopt : base::DateTime::tryParse(text + "Z");
  // The quoted text is cut to 40 characters to keep the message short.
  if (!time) fail(cell, "the time \"" + text.substr(0, 40) + "\" is no ISO-8601 date-time");
  return *time;
}

// One value per time: not a number for a missing, null or non-numeric entry,
// or for a value beyond a float's range.
std::vector<float> values(const Json& hourly, const std::string& key, std::size_t count) {
  // Filled up front, so a list shorter than the times leaves its tail without values, and surplus
  // entries are ignored.
  std::vector<float> out(count, kNoValue);
  const auto it = hourly.find(key);
  if (it == hourly.end() || !it->is_array()) return out;
  for (std::size_t i = 0; i < count && i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    if (!entry.is_number()) continue;
    const double number = entry.get<double>();
    // Converting a double beyond the float range is undefined, so the range is checked first: 1e39
    // stays not-a-number.
    if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
      out[i] = static_cast<float>(number);
    }
  }
  return out;
}

CloudCellSeries readCell(const Json& cell, bool heights, std::size_t index) {
  if (!cell.is_object()) fail(index, std::string("a ") + cell.type_name() + " where an object was expected");
  static const Json kEmpty = Json::object();
  const auto hourlyIt = cell.find("hourly");
  const Json& hourly = hourlyIt == cell.end() || hourlyIt->is_null() ? kEmpty : *hourlyIt;
  if (!hourly.is_object()) fail(index, std::string("\"hourly\" is a ") + hourly.type_name() + ", not an object");
  CloudCellSeries series;
  if (const auto times = hourly.find("time"); times != hourly.end() && !times->is_null()) {
    if (!times->is_array()) fail(index, std::string("\"time\" is a ") + times->type_name() + ", not a list");
    for (const Json& text : *times) series.times.push_back(utcTime(text, index));
  }
  // The times fix the length of every list of the cell, which keeps one index valid for time,
  // cover and height alike.
  const std::size_t count = series.times.size();
  for (const CloudBand band : kBands) {
    series.cover[band] = values(hourly, coverKey(band), count);
    // Without heights the list still gets its full length, so callers can index it the same way.
    series.heights[band] = heights ? values(hourly, heightKey(band), count) : std::vector<float>(count, kNoValue);
  }
  if (const auto elevation = cell.find("elevation"); elevation != cell.end() && elevation->is_number()) {
    series.elevation = elevation->get<double>();
  }
  return series;
}

}  // namespace

// An absent model compares unequal to the text and so asks for heights. The `heights` flag given
// to readCloudCellSeries should match this result for the batch's model.
bool cloudBatchWantsHeights(const std::optional<std::string>& model) { return model != "ecmwf_ifs"; }

std::optional<std::string> cloudLevelBatchUrl(const ForecastRequestContext& context,
                                              const std::optional<std::string>& model, const std::string& latitudes,
                                              const std::string& longitudes, const base::DateTime& instant) {
  const std::optional<ForecastModelQuery> query = forecastModelQuery(context, model);
  if (!query) return std::nullopt;
  std::string hourly;
  for (const CloudBand band : kBands) hourly += (hourly.empty() ? "" : ",") + coverKey(band);
  if (cloudBatchWantsHeights(model)) {
    for (const CloudBand band : kBands) hourly += "," + heightKey(band);
  }
  // modelsPart and keyPart are appended as they are, so each must bring its own "&". The day is
  // added to the instant before formatting, which carries month and year ends over.
  return query->host + "/v1/forecast?latitude=" + latitudes + "&longitude=" + longitudes + "&hourly=" + hourly +
         query->modelsPart + "&start_date=" + utcDateText(instant) +
         "&end_date=" + utcDateText(instant.add(base::Duration::days(1))) + "&timezone=UTC&cell_selection=nearest" +
         query->keyPart;
}

std::vector<std::optional<CloudCellSeries>> readCloudCellSeries(const Json& answer, bool heights,
                                                                std::size_t cellCount) {
  if (!answer.is_array() && !answer.is_object()) {
    throw CloudLevelAnswerError(std::string("cloud-level answer: a ") + answer.type_name() +
                                " where a list of cells was expected");
  }
  std::vector<std::optional<CloudCellSeries>> series(cellCount);
  if (answer.is_object()) {
    // A lone object can only answer the first cell; any further cells asked for stay none.
    if (cellCount > 0) series[0] = readCell(answer, heights, 0);
    return series;
  }
  // Stops at the shorter of request and answer: surplus cells are not read, and cells without an
  // answer stay none.
  for (std::size_t i = 0; i < cellCount && i < answer.size(); ++i) series[i] = readCell(answer[i], heights, i);
  return series;
}

}  // namespace orvane::weather
