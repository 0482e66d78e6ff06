/*
 * Reads one OVATION grid for one place. The cells are first gathered in a map keyed by
 * whole-degree longitude and latitude; the place is then rounded to the same whole degrees, so its
 * own cell and the cells along its meridian can be looked up directly. Shape errors throw
 * AuroraDataError with the index of the offending element, while missing times and missing cells
 * have fallback values.
 */
#include "weather/aurora/core/aurora_point_forecast.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "base/text_trim.h"

namespace orvane::weather {
namespace {

// The grid's cell key: longitude × 1000 + (latitude + 90).
long cellKey(long longitude, long latitude) { return longitude * 1000 + (latitude + 90); }

// Falls back to `now` for a field that is absent, not a text or not readable as a time, so the
// reading has a time in any case.
base::DateTime timeOr(const nlohmann::json& document, const char* name, const base::DateTime& now) {
  const auto field = document.find(name);
  if (field == document.end() || !field->is_string()) return now;
  const auto time = base::DateTime::tryParse(base::trimmedText(field->get_ref<const std::string&>()));
  return time ? time->toUtc() : now;
}

// A cell value as a whole number; the grid holds whole numbers, a fraction is
// cut toward zero.
long wholeNumber(const nlohmann::json& value, std::size_t index) {
  if (!value.is_number()) {
    throw AuroraDataError("the OVATION grid's \"coordinates\" element " + std::to_string(index) +
                          " holds a value that is not a number");
  }
  const double number = value.get<double>();
  // Checked before the cast, because converting a double that does not fit into a long is
  // undefined behaviour.
  if (!std::isfinite(number) || std::abs(number) > 1e9) {
    throw AuroraDataError("the OVATION grid's \"coordinates\" element " + std::to_string(index) +
                          " holds a number out of range");
  }
  return static_cast<long>(number);
}

}  // namespace

AuroraPointForecast parseAuroraPointForecast(const nlohmann::json& document, double latitude, double longitude,
                                             const base::DateTime& now) {
  if (!document.is_object()) throw AuroraDataError("the OVATION grid is not a JSON object");
  const auto coordinates = document.find("coordinates");
  if (coordinates == document.end() || !coordinates->is_array()) {
    throw AuroraDataError("the OVATION grid has no \"coordinates\" list");
  }
  std::unordered_map<long, int> cells;
  cells.reserve(coordinates->size());
  std::size_t index = 0;
  for (const nlohmann::json& element : *coordinates) {
    if (!element.is_array()) {
      throw AuroraDataError("the OVATION grid's \"coordinates\" element " + std::to_string(index) + " is not a list");
    }
    if (element.size() >= 3) {
      const long cellLongitude = wholeNumber(element[0], index);
      const long cellLatitude = wholeNumber(element[1], index);
      const long probability = wholeNumber(element[2], index);
      cells.insert_or_assign(cellKey(cellLongitude, cellLatitude), static_cast<int>(probability));
    }
    // Short elements are counted too, so the index in an error message is the position in the
    // document.
    ++index;
  }

  // std::lround rounds halves away from zero.
  long gridLongitude = std::isfinite(longitude) ? std::lround(std::fmod(longitude, 360.0)) % 360 : 0;
  // Western longitudes come out negative and are moved into the grid's range: -74.3 rounds to -74
  // and becomes 286. At the upper end 359.7 rounds to 360, which the remainder has already turned
  // into 0.
  if (gridLongitude < 0) gridLongitude += 360;
  // The inner clamp keeps the argument of lround within the range of a long, and the outer one
  // keeps the result on the grid. A latitude that is not finite counts as 0.
  const long gridLatitude =
      std::isfinite(latitude) ? std::clamp(std::lround(std::clamp(latitude, -1000.0, 1000.0)), -90L, 90L) : 0;

  AuroraPointForecast reading{
      .observedAt = timeOr(document, "Observation Time", now),
      .forecastAt = timeOr(document, "Forecast Time", now),
      .northern = latitude >= 0,
  };
  // Longitude 286 and latitude 41 look up key 286131. A place without a cell has a chance of 0.
  const auto here = cells.find(cellKey(gridLongitude, gridLatitude));
  reading.chance = here == cells.end() ? 0 : here->second;
  // From the pole toward the equator; the last cell of the oval visited is the
  // one nearest the equator.
  const long step = reading.northern ? -1 : 1;
  // The equator belongs to both hemispheres' walks. If the cells at 70, 66 and 62 degrees reach
  // the minimum, each overwrites the one before and 62 remains.
  for (long lat = reading.northern ? 90 : -90; reading.northern ? lat >= 0 : lat <= 0; lat += step) {
    const auto cell = cells.find(cellKey(gridLongitude, lat));
    if (cell != cells.end() && cell->second >= kAuroraOvalMinimum) reading.ovalEdgeLatitude = static_cast<double>(lat);
  }
  return reading;
}

}  // namespace orvane::weather
