#pragma once

#include <optional>

#include "base/date_time.h"
#include "weather/space_weather/core/solar_wind_series.h"
#include "weather/space_weather/core/timed_series.h"

namespace orvane::weather {

// Where the solar wind card's data are taken: measured upstream, or moved
// forward to Earth.
enum class SolarWindMode { observed, propagated };

// The series the solar wind card shows.
struct SolarWindCardSeries {
  std::vector<TimedValue> bz{};           // nT
  std::vector<TimedValue> bt{};           // nT
  std::vector<TimedValue> speed{};        // km/s
  std::vector<TimedValue> density{};      // protons per cm³
  std::vector<TimedValue> temperature{};  // kelvin
  std::vector<TimedValue> lon{};          // degrees
  std::vector<TimedValue> lat{};          // degrees

  friend bool operator==(const SolarWindCardSeries&, const SolarWindCardSeries&) = default;
};

// Takes the answered records into `shown`: a non-empty series replaces the
// shown one, an empty one keeps it, so a failed or empty load never blanks
// what was shown. The field direction follows the field record whenever there
// is one, even empty (the propagated product has none).
void applySolarWindRecords(SolarWindCardSeries& shown, const std::optional<SolarWindMag>& mag,
                           const std::optional<SolarWindPlasma>& plasma);

// True when Bz, speed, density or temperature holds data: the card shows its
// charts.
bool showsSolarWindCharts(const SolarWindCardSeries& series);

// True when there is more to open: a temperature series, or in observed mode
// a field direction.
bool hasMoreSolarWindDetails(const SolarWindCardSeries& series, SolarWindMode mode);

// What the feed warning of the card says.
enum class SolarWindFeedState { fine, empty, checkAge };

// The feed warning's case: none in propagated mode; empty when no request
// failed, Bz is empty and the plasma record holds nothing; else the age of
// solarWindNewestTime decides.
SolarWindFeedState solarWindFeedState(SolarWindMode mode, bool anyFailed, const SolarWindCardSeries& series,
                                      const std::optional<SolarWindPlasma>& plasma);

// The time the feed's age is measured from: the last Bz sample, or the last
// speed sample when that is later or Bz is empty; none without either.
std::optional<base::DateTime> solarWindNewestTime(const SolarWindCardSeries& series);

}  // namespace orvane::weather
