#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "base/date_time.h"
#include "weather/aurora/core/aurora_frame.h"

namespace orvane::weather {

// The reading of one OVATION probability grid at one place.
struct AuroraPointForecast {
  // The grid's observation time, UTC (for an archived grid: the archive
  // entry's time).
  base::DateTime observedAt{};
  base::DateTime forecastAt{};  // the grid's forecast time, UTC
  int chance = 0;  // probability of visible aurora overhead, percent 0..100
  // Degrees: the latitude nearest the equator, on the place's meridian and in
  // its hemisphere, where the probability is at least 5 %; none when no cell
  // reaches 5 %.
  std::optional<double> ovalEdgeLatitude{};
  bool northern = true;  // the place's latitude is 0 or more

  friend bool operator==(const AuroraPointForecast&, const AuroraPointForecast&) = default;
};

// One entry of the backend's aurora archive: its image and its grid read at
// a place.
struct AuroraArchiveSnapshot {
  AuroraFrame frame{};
  AuroraPointForecast point{};

  friend bool operator==(const AuroraArchiveSnapshot&, const AuroraArchiveSnapshot&) = default;
};

// The smallest probability, percent, that counts as the oval.
inline constexpr int kAuroraOvalMinimum = 5;

// Reads an OVATION grid document ("Observation Time", "Forecast Time",
// "coordinates" of [longitude 0..359 east, latitude -90..90, percent]) at the
// place (degrees): the place's cell after rounding (halves away from zero)
// the longitude into 0..359 and the latitude into -90..90, and the oval's
// edge on that meridian. A missing or unreadable time is `now`. Elements with
// fewer than three values are passed over; a later cell of the same place
// replaces an earlier one. Throws AuroraDataError when the document is not an
// object, has no "coordinates" list, or holds an element that is not a list
// or whose first three values are not numbers.
AuroraPointForecast parseAuroraPointForecast(const nlohmann::json& document, double latitude, double longitude,
                                             const base::DateTime& now = base::DateTime::now().toUtc());

}  // namespace orvane::weather
