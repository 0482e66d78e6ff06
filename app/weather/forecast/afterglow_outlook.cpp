#include "weather/forecast/afterglow_outlook.h"

#include <exception>
#include <optional>

#include "platform/core/log.h"
#include "weather/forecast/cloud_profile_service.h"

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
  const SightLineSamples line = sightLinePoints(events, kAfterglowDistancesKm, latitude, longitude);
  std::optional<PressureProfileSet> profiles;
  try {
    profiles = co_await fetchCloudProfiles(line.points, force);
  } catch (const std::exception& error) {
    // Without profiles each event is rated from its hour.
    platform::logLine(std::string("[weather] cloud profiles for the afterglow chance failed: ") + error.what());
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    const HorizonEvent& event = events[i];
    const auto hour = profiles ? nearestProfileHour(*profiles, event.localTime) : std::nullopt;
    if (!hour) {
      rows.push_back(fromHour(event));
      continue;
    }
    CloudCrossSection section;
    section.distances = line.distancesMetres;
    section.columns = profileColumnsAlong(*profiles, *hour, line.pointIndexes[i]);
    section.siteElevation = profiles->elevation;
    section.mode = SectionMode::burn;
    const std::optional<CloudProfile>& observer = section.columns.front();
    const AfterglowAssessment assessment = assessAfterglowFromProfiles(
        event.nearestHour, observer, section.columns, section.distances, section.siteElevation);
    section.pathClear = assessment.pathClear;
    if (observer) {
      section.peakHeight = profileBandMaximum(*observer, section.siteElevation + kProfileBandLowMetres,
                                              section.siteElevation + kProfileBandHighMetres)
                               .first;
    }
    rows.push_back({event, assessment, std::move(section)});
  }
  co_return rows;
}

}  // namespace orvane::weather
