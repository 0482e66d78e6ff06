/*
 * Judges rises and sets of the sun and moon by the clouds along the line of sight, and adds ground
 * heights to the resulting sections. One profile request covers all the events of a pass; each
 * event then finds its points by its index in the list, so the list must keep its order between
 * the request and the judgement. Missing profiles send an event back to the rating of its nearest
 * hour, and missing terrain leaves the section without ground. Elevation grids are kept in a
 * static map without a lock, so the calls belong on one thread.
 */
#include "weather/forecast/sight_line_passes.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

#include "common/geo/geo_box.h"
#include "common/geo/geodesy.h"
#include "common/terrain/ports.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/forecast/cloud_profile_service.h"

namespace orvane::weather {

namespace {

// The tiles are read this far around the observer in the 8 main directions.
constexpr double kTerrainReachMetres = 50000;

using TerrainGrid = std::shared_ptr<const common::ElevationGrid>;

// The loaded tiles of each area, by the whole-degree box around the observer.
std::map<std::string, TerrainGrid>& terrainAreas() {
  static std::map<std::string, TerrainGrid> areas;
  return areas;
}

}  // namespace

void resetTerrainAreasForTesting() { terrainAreas().clear(); }

namespace {

common::GeoBox terrainBoxAround(double latitude, double longitude) {
  common::GeoBox box{latitude, longitude, latitude, longitude};
  for (int k = 0; k < 8; ++k) {
    const common::GeoPoint p = common::destinationOnSphere(latitude, longitude, 45.0 * k, kTerrainReachMetres);
    box.south = std::min(box.south, p.latitude);
    box.north = std::max(box.north, p.latitude);
    box.west = std::min(box.west, p.longitude);
    box.east = std::max(box.east, p.longitude);
  }
  // Whole one-degree tiles.
  return {std::floor(box.south), std::floor(box.west), std::floor(box.north), std::floor(box.east)};
}

QCoro::Task<TerrainGrid> terrainTilesAround(double latitude, double longitude) {
  const auto load = common::terrainLoadersPort.get().elevationCells;
  // Without a loader the null grid makes terrainAlongSightLine answer none.
  if (!load) co_return TerrainGrid{};
  const common::GeoBox box = terrainBoxAround(latitude, longitude);
  // The edges are whole degrees already, so the casts lose nothing; the box 46, 7, 47, 9 gives
  // "46:7:47:9", and observers with the same four edges share one grid.
  const std::string key = std::to_string(static_cast<int>(box.south)) + ":" + std::to_string(static_cast<int>(box.west)) +
                          ":" + std::to_string(static_cast<int>(box.north)) + ":" +
                          std::to_string(static_cast<int>(box.east));
  // A copy: the task's promise moves from a non-const lvalue, which would
  // empty the cached grid.
  if (const auto it = terrainAreas().find(key); it != terrainAreas().end()) co_return TerrainGrid(it->second);
  // The tiles reach one degree past the box's north and east edges.
  TerrainGrid grid = co_await load(common::GeoBox{box.south, box.west, box.north + 0.999, box.east + 0.999});
  // A null grid is not kept, so the next call for the area tries the loader again.
  if (grid) terrainAreas()[key] = grid;
  co_return grid;
}

// `indexes` picks one event's points out of the shared profile set; `found.profiles` must be set,
// since it is dereferenced without a test.
CloudCrossSection horizonSection(const SightLineProfiles& found, std::size_t hour, const std::vector<int>& indexes) {
  CloudCrossSection section;
  section.distances = found.line.distancesMetres;
  section.columns = profileColumnsAlong(*found.profiles, hour, indexes);
  section.siteElevation = found.profiles->elevation;
  section.mode = SectionMode::horizon;
  return section;
}

// One event judged from the profiles: its section and assessment; none when
// no profile hour covers it.
struct ProfileJudgement {
  CloudCrossSection section;
  SightLineAssessment assessment;
};

// `index` must be the event's position in the list given to fetchSightLineProfiles, because
// pointIndexes is read with it. `found` and `event` are references in a task that can suspend, so
// the caller must keep both alive until it ends.
QCoro::Task<std::optional<ProfileJudgement>> judgeAlongProfile(const SightLineProfiles& found, std::size_t index,
                                                               const HorizonEvent& event, double latitude,
                                                               double longitude) {
  if (!found.profiles) co_return std::nullopt;
  const auto hour = nearestProfileHour(*found.profiles, event.localTime);
  if (!hour) co_return std::nullopt;
  ProfileJudgement judged{horizonSection(found, *hour, found.line.pointIndexes[index]), {}};
  judged.assessment = assessSightLine(event.nearestHour, judged.section.columns, judged.section.distances,
                                      judged.section.siteElevation, 0);
  // Copied so that the section carries the angle on its own. The terrain comes last and changes
  // neither the verdict nor the angle.
  judged.section.clearAngle = judged.assessment.clearAngle;
  judged.section.terrain = co_await terrainAlongSightLine(judged.section.distances, latitude, longitude, event.azimuth);
  co_return judged;
}

}  // namespace

QCoro::Task<SightLineProfiles> fetchSightLineProfiles(const std::vector<HorizonEvent>& events,
                                                      std::vector<double> distancesKm, double latitude,
                                                      double longitude, bool force,
                                                      std::optional<std::string> model, std::string pass) {
  SightLineProfiles found;
  try {
    found.line = sightLinePoints(events, distancesKm, latitude, longitude);
    found.profiles = co_await fetchCloudProfiles(found.line.points, force, std::move(model));
  } catch (const std::exception& error) {
    // Without profiles every event keeps the rating of its hour.
    platform::logLine("[weather] cloud profiles for the " + pass + " failed: " + error.what());
  }
  // Profiles without hours count as no profiles, so later code has one test to make.
  if (found.profiles && found.profiles->times.empty()) found.profiles.reset();
  co_return found;
}

QCoro::Task<std::optional<std::vector<std::optional<double>>>> terrainAlongSightLine(std::vector<double> distances,
                                                                                    double latitude,
                                                                                    double longitude,
                                                                                    double azimuth) {
  try {
    const TerrainGrid grid = co_await terrainTilesAround(latitude, longitude);
    if (!grid) co_return std::nullopt;
    std::vector<std::optional<double>> heights;
    heights.reserve(distances.size());
    // One entry per distance in the same order, with none kept in place where the grid has no
    // height, so the heights stay aligned with the section's distances.
    for (const double d : distances) {
      const common::GeoPoint p = common::destinationOnSphere(latitude, longitude, azimuth, d);
      heights.push_back(grid->elevationAt(p.latitude, p.longitude));
    }
    co_return heights;
  } catch (...) {
    // A section without terrain is still complete.
    platform::logLine("[weather] terrain along the sight line not known: " +
                      platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

double verdictScore(Verdict verdict) {
  switch (verdict) {
    case Verdict::good: return 1;
    case Verdict::fair: return 0.6;
    default: return 0.15;
  }
}

QCoro::Task<std::vector<HorizonEventOutlook>> assessHorizonEvents(std::vector<HorizonEvent> events, bool force,
                                                                  double latitude, double longitude) {
  std::vector<HorizonEventOutlook> result;
  if (events.empty()) co_return result;
  const SightLineProfiles found = co_await fetchSightLineProfiles(events, kHorizonDistancesKm, latitude, longitude,
                                                                  force, std::nullopt, "horizon outlook");
  // The events run one after another: all share one observer, so once the first has loaded the
  // tiles, the others find them in terrainAreas.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const HorizonEvent& event = events[i];
    std::optional<ProfileJudgement> judged = co_await judgeAlongProfile(found, i, event, latitude, longitude);
    if (!judged) {
      result.push_back({event, rateForecastHour(event.nearestHour), event.nearestHour.cloudLow, 0, std::nullopt});
      continue;
    }
    result.push_back({event, judged->assessment.verdict, judged->assessment.cover, judged->assessment.clearAngle,
                      std::move(judged->section)});
  }
  co_return result;
}

QCoro::Task<std::vector<SightEventAssessment>> assessSightEvents(std::vector<HorizonEvent> events, bool force,
                                                                 double latitude, double longitude) {
  std::vector<SightEventAssessment> result;
  if (events.empty()) co_return result;
  const SightLineProfiles found = co_await fetchSightLineProfiles(events, kHorizonDistancesKm, latitude, longitude,
                                                                  force, std::nullopt, "sky clarity sight lines");
  for (std::size_t i = 0; i < events.size(); ++i) {
    const HorizonEvent& event = events[i];
    std::optional<ProfileJudgement> judged = co_await judgeAlongProfile(found, i, event, latitude, longitude);
    // The verdict is settled before the section is moved out, and the score follows from the
    // verdict alone, so a fallback rating is scored the same way.
    const Verdict verdict = judged ? judged->assessment.verdict : rateForecastHour(event.nearestHour);
    result.push_back({event, verdict, verdictScore(verdict),
                      judged ? std::optional(std::move(judged->section)) : std::nullopt});
  }
  co_return result;
}

QCoro::Task<std::vector<SunsetSightLine>> listSkyClarityEvents(PointForecast forecast, base::DateTime now,
                                                               double latitude, double longitude, bool force) {
  // Starting 90 minutes back keeps a recent event listed: at 18:00 a sunset at 17:00 still counts
  // as one of the two. The body list holds only the sun, so moonrises and moonsets stay out.
  std::vector<HorizonEvent> events = horizonCrossings(forecast, now - kSightLineShownAfter, 2, latitude, longitude,
                                                      {SkyBody::sun});
  std::vector<SunsetSightLine> rows;
  for (SightEventAssessment& judged : co_await assessSightEvents(std::move(events), force, latitude, longitude)) {
    // The score and the section are dropped here; a row takes the event and the verdict only.
    rows.push_back({std::move(judged.event), judged.verdict});
  }
  co_return rows;
}

}  // namespace orvane::weather
