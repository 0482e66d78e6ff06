/*
 * Merges freshly parsed solar wind records into the series a card shows, and derives from those
 * series what the card displays. The queries read the merged state; only the empty-feed test also
 * looks at the plasma record itself. The series must be ascending, because solarWindNewestTime
 * reads just the last sample of each.
 */
#include "weather/space_weather/core/solar_wind_card_series.h"

namespace orvane::weather {
namespace {

void takeUnlessEmpty(std::vector<TimedValue>& shown, const std::vector<TimedValue>& fresh) {
  if (!fresh.empty()) shown = fresh;
}

}  // namespace

void applySolarWindRecords(SolarWindCardSeries& shown, const std::optional<SolarWindMag>& mag,
                           const std::optional<SolarWindPlasma>& plasma) {
  if (mag) {
    takeUnlessEmpty(shown.bz, mag->bz);
    takeUnlessEmpty(shown.bt, mag->bt);
    // Copied even when empty, so a propagated record clears the directions left by an observed
    // one.
    shown.lon = mag->lon;
    shown.lat = mag->lat;
  }
  if (plasma) {
    takeUnlessEmpty(shown.speed, plasma->speed);
    takeUnlessEmpty(shown.density, plasma->density);
    takeUnlessEmpty(shown.temperature, plasma->temperature);
  }
}

bool showsSolarWindCharts(const SolarWindCardSeries& series) {
  return !series.bz.empty() || !series.speed.empty() || !series.density.empty() || !series.temperature.empty();
}

bool hasMoreSolarWindDetails(const SolarWindCardSeries& series, SolarWindMode mode) {
  if (!series.temperature.empty()) return true;
  return mode == SolarWindMode::observed && (!series.lon.empty() || !series.lat.empty());
}

SolarWindFeedState solarWindFeedState(SolarWindMode mode, bool anyFailed, const SolarWindCardSeries& series,
                                      const std::optional<SolarWindPlasma>& plasma) {
  if (mode != SolarWindMode::observed) return SolarWindFeedState::fine;
  // After a failed request, emptiness says nothing about the feed, so the age test decides, and
  // that answers fine without any Bz or speed sample.
  if (!anyFailed && series.bz.empty() && isPlasmaEmpty(plasma)) return SolarWindFeedState::empty;
  return solarWindNewestTime(series) ? SolarWindFeedState::checkAge : SolarWindFeedState::fine;
}

std::optional<base::DateTime> solarWindNewestTime(const SolarWindCardSeries& series) {
  std::optional<base::DateTime> newest;
  if (!series.bz.empty()) newest = series.bz.back().time;
  if (!series.speed.empty() && (!newest || *newest < series.speed.back().time)) newest = series.speed.back().time;
  return newest;
}

}  // namespace orvane::weather
