#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "weather/space_weather/core/timed_series.h"

namespace orvane::weather {

// Plasma of the solar wind in the units NOAA delivers.
struct SolarWindPlasma {
  std::optional<std::string> source{};  // the spacecraft the real-time feed names
  std::vector<TimedValue> density{};      // protons per cm³
  std::vector<TimedValue> speed{};        // km/s
  std::vector<TimedValue> temperature{};  // kelvin

  friend bool operator==(const SolarWindPlasma&, const SolarWindPlasma&) = default;
};

// The interplanetary magnetic field, GSM coordinates.
struct SolarWindMag {
  std::optional<std::string> source{};
  std::vector<TimedValue> bt{};   // total field, nT
  std::vector<TimedValue> bz{};   // north-south component, nT
  std::vector<TimedValue> lat{};  // field latitude, degrees
  std::vector<TimedValue> lon{};  // field longitude, degrees

  friend bool operator==(const SolarWindMag&, const SolarWindMag&) = default;
};

// The solar wind propagated to Earth: no source, no field direction.
struct PropagatedSolarWind {
  SolarWindMag mag{};
  SolarWindPlasma plasma{};

  friend bool operator==(const PropagatedSolarWind&, const PropagatedSolarWind&) = default;
};

// A solar-wind document of the wrong shape; the message says what was wrong.
class SolarWindFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest series a window product keeps before the merge thins it.
inline constexpr std::size_t kProductSeriesLimit = 100000;

// A SWPC time text as UTC: trimmed, every space made "T", "Z" appended unless
// it ends with "Z", read as ISO 8601. None when it does not parse.
std::optional<base::DateTime> parseSolarWindTime(std::string_view text);

// A real-time feed (rtsw_wind_1m, rtsw_mag_1m: a JSON list of objects) read
// for one key: only the rows whose "active" is true when any row has an
// "active" key; rows without a time ("time_tag") or a number are passed over.
// Ascending. Throws SolarWindFormatError for a document that is not a list.
std::vector<TimedValue> parseRealtimeSeries(const nlohmann::json& document, std::string_view key);

// The spacecraft a real-time feed names: the first non-empty "source" of an
// active row, else the first non-empty one of any row, else none.
std::optional<std::string> realtimeFeedSource(const nlohmann::json& document);

// Columns of a product table (a JSON list of lists, the first the column
// names), each against `timeColumn`, in the order of `valueColumns`,
// ascending and thinned to `limit`. A row too short for a column, or without
// a time or number, is passed over for it; an empty list gives empty series.
// Throws SolarWindFormatError for another shape and "missing column" when a
// column is not in the header.
std::vector<std::vector<TimedValue>> parseProductColumns(const nlohmann::json& document, std::string_view timeColumn,
                                                         const std::vector<std::string_view>& valueColumns,
                                                         std::size_t limit = kProductSeriesLimit);

// The records of the real-time feeds (with their source) and of the window
// products plasma-*.json and mag-*.json (without one).
SolarWindPlasma parseRealtimePlasma(const nlohmann::json& document);
SolarWindMag parseRealtimeMag(const nlohmann::json& document);
SolarWindPlasma parsePlasmaProduct(const nlohmann::json& document);
SolarWindMag parseMagProduct(const nlohmann::json& document);

// The propagated product ("propagated_time_tag"), each series thinned to
// `budget`; the field has no direction.
PropagatedSolarWind parsePropagatedSolarWind(const nlohmann::json& document, std::size_t budget);

// True when there is no record or its three series are all empty.
bool isPlasmaEmpty(const std::optional<SolarWindPlasma>& plasma);

}  // namespace orvane::weather
