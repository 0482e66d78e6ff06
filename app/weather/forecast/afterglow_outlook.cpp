/*
 * Rates the coming sunrises and sunsets for afterglow, one row per event in event order. A single
 * call fetches the cloud profiles for the sight lines of all events; each event then takes the
 * profile hour nearest its time, or falls back to its own forecast hour through fromHour when no
 * profile serves.
 */
#include "weather/forecast/afterglow_outlook.h"

#include <optional>

#include "weather/forecast/sight_line_passes.h"

namespace orvane::weather {

namespace {

constexpr int kAfterglowEvents = 4;

AfterglowRow fromHour(const HorizonEvent& event) {
  const AfterglowAssessment assessment = assessAfterglowFromHour(event.nearestHour);
  return {event, assessment, afterglowSectionFromHour(event.nearestHour, assessment)};
}

}  // namespace

QCoro::Task<std::vector<AfterglowRow>> buildAfterglowRows(PointForecast forecast, base::DateTime now, double latitude,
                                                          double longitude, bool force) {
  const std::vector<HorizonEvent> events =
      horizonCrossings(forecast, now, kAfterglowEvents, latitude, longitude, {SkyBody::sun});
  std::vector<AfterglowRow> rows;
  if (events.empty()) co_return rows;
  const SightLineProfiles found = co_await fetchSightLineProfiles(events, kAfterglowDistancesKm, latitude, longitude,
                                                                  force, std::nullopt, "afterglow chance");
  for (std::size_t i = 0; i < events.size(); ++i) {
    const HorizonEvent& event = events[i];
    const auto hour = found.profiles ? nearestProfileHour(*found.profiles, event.localTime) : std::nullopt;
    if (!hour) {
      rows.push_back(fromHour(event));
      continue;
    }
    CloudCrossSection section;
    section.distances = found.line.distancesMetres;
    // pointIndexes[i] picks the points of event i out of the shared answer, so found.line must
    // follow the order of events. The first column is read as the observer's, and front() needs at
    // least one column.
    section.columns = profileColumnsAlong(*found.profiles, *hour, found.line.pointIndexes[i]);
    section.siteElevation = found.profiles->elevation;
    section.mode = SectionMode::burn;
    const std::optional<CloudProfile>& observer = section.columns.front();
    const AfterglowAssessment assessment = assessAfterglowFromProfiles(
        event.nearestHour, observer, section.columns, section.distances, section.siteElevation);
    section.pathClear = assessment.pathClear;
    if (observer) {
      // The band limits count from the site's ground, so its elevation is added to both. Without
      // an observer profile peakHeight keeps its default.
      section.peakHeight = profileBandMaximum(*observer, section.siteElevation + kProfileBandLowMetres,
                                              section.siteElevation + kProfileBandHighMetres)
                               .first;
    }
    // Awaited inside the loop, so the terrain lookups run one after another; `event` stays valid
    // across the wait because events lives in this coroutine's frame.
    section.terrain = co_await terrainAlongSightLine(section.distances, latitude, longitude, event.azimuth);
    rows.push_back({event, assessment, std::move(section)});
  }
  co_return rows;
}

}  // namespace orvane::weather
