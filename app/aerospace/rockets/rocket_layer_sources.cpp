#include "aerospace/rockets/rocket_layer_sources.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "aerospace/rockets/core/plume_altitude_contours.h"
#include "aerospace/rockets/core/plume_cell_regions.h"
#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "aerospace/rockets/core/rocket_transit_map.h"
#include "aerospace/rockets/rocket_layer_launch.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "base/date_time.h"
#include "map/overlays/core/track_corridor_shapes.h"
#include "map/overlays/rockets/ports.h"

namespace orvane::aerospace {
namespace {

const char* sourceKindName(TrajConfidence confidence) {
  switch (confidence) {
    case TrajConfidence::imported: return "imported";
    case TrajConfidence::mission: return "mission";
    case TrajConfidence::manual: return "manual";
    case TrajConfidence::server: return "server";
    case TrajConfidence::provisional: return "provisional";
    case TrajConfidence::numerical: return "numerical";
    case TrajConfidence::category: return "category";
  }
  return "category";
}

// The full records of the last fetched list, so that the map layer's short
// launch record finds its timeline, orbit and vehicle again.
std::map<std::string, RocketLaunch>& listedLaunches() {
  static std::map<std::string, RocketLaunch> launches;
  return launches;
}

RocketLaunch fullLaunchOf(const map::RocketLayerLaunch& launch) {
  RocketLaunch full;
  if (const auto found = listedLaunches().find(launch.id); found != listedLaunches().end()) full = found->second;
  full.id = launch.id;
  full.name = launch.name;
  full.net = launch.launchTimeMs ? std::optional(base::DateTime::fromMillisecondsSinceEpoch(*launch.launchTimeMs, true))
                                 : std::nullopt;
  full.padLatitude = launch.padLatitude;
  full.padLongitude = launch.padLongitude;
  return full;
}

// The transit maps handed to the map layer, by the layer map's key, so that
// their contours can be computed from the full cells and lit track. The
// contour work runs on a background worker, hence the lock. One map per
// launch is kept: the layer only draws the latest.
struct TransitMapRegistry {
  struct Entry {
    std::string key;
    std::shared_ptr<const RocketTransitMap> map;
  };
  std::mutex lock;
  std::map<std::string, Entry> byLaunch;
  std::map<std::string, std::shared_ptr<const RocketTransitMap>> byKey;
  std::map<std::string, std::vector<map::RocketElevationContour>> contours;
  long long nextNumber = 1;

  // The key of the map: the same as last time when the launch's map is unchanged.
  std::string add(const std::string& launchId, RocketTransitMap map) {
    const std::scoped_lock guard(lock);
    if (const auto found = byLaunch.find(launchId); found != byLaunch.end()) {
      if (*found->second.map == map) return found->second.key;
      byKey.erase(found->second.key);
      contours.erase(found->second.key);
    }
    Entry entry{launchId + "#" + std::to_string(nextNumber++),
                std::make_shared<const RocketTransitMap>(std::move(map))};
    byKey[entry.key] = entry.map;
    byLaunch[launchId] = entry;
    return entry.key;
  }
  std::shared_ptr<const RocketTransitMap> find(const std::string& key) {
    const std::scoped_lock guard(lock);
    const auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : found->second;
  }
  std::optional<std::vector<map::RocketElevationContour>> cachedContours(const std::string& key) {
    const std::scoped_lock guard(lock);
    const auto found = contours.find(key);
    if (found == contours.end()) return std::nullopt;
    return found->second;
  }
  void keepContours(const std::string& key, const std::vector<map::RocketElevationContour>& list) {
    const std::scoped_lock guard(lock);
    if (byKey.contains(key)) contours[key] = list;
  }
};

TransitMapRegistry& transitMaps() {
  static auto* registry = new TransitMapRegistry();
  return *registry;
}

std::vector<common::GeoPoint> geoRing(const std::vector<std::array<double, 2>>& ring) {
  std::vector<common::GeoPoint> out;
  for (const auto& [latitude, longitude] : ring) out.push_back({latitude, longitude});
  return out;
}

template <std::size_t N>
std::vector<std::vector<double>> rowsOf(const std::vector<std::array<double, N>>& rows) {
  std::vector<std::vector<double>> out;
  for (const auto& row : rows) out.emplace_back(row.begin(), row.end());
  return out;
}

map::RocketLayerTransitMap layerMapOf(const std::string& key, const RocketTransitMap& map) {
  map::RocketLayerTransitMap out;
  out.key = key;
  out.padLatitude = map.padLat;
  out.padLongitude = map.padLng;
  for (const PlumeCellRegion& region : computePlumeCellRegions(map)) {
    map::RocketTransitCell cell{region.skyClass, geoRing(region.outer), {}};
    for (const auto& hole : region.holes) cell.holes.push_back(geoRing(hole));
    out.cells.push_back(std::move(cell));
  }
  out.trackPoints = rowsOf(map.track);
  out.sunTransitPoints = rowsOf(map.sunTransit);
  out.moonTransitPoints = rowsOf(map.moonTransit);
  return out;
}

std::vector<map::RocketElevationContour> layerContoursOf(const RocketTransitMap& map) {
  std::vector<map::RocketElevationContour> out;
  for (const PlumeContour& contour : computePlumeAltitudeContours(map)) {
    out.push_back({contour.level, geoRing(contour.points)});
  }
  return out;
}

}  // namespace

void fillRocketLayerSources() {
  map::RocketLaunchesPort launches = map::rocketLaunchesPort.get();
  launches.fetchUpcomingLaunches = [](bool force) -> QCoro::Task<std::vector<map::RocketLayerLaunch>> {
    const UpcomingLaunchList list = co_await fetchUpcomingLaunches(force);
    std::vector<map::RocketLayerLaunch> out;
    for (const RocketLaunch& launch : list.launches) {
      listedLaunches()[launch.id] = launch;
      RocketTrajectoryStore::instance().loadRocketTrackCache(launch.id);
      out.push_back(rocketLayerLaunchOf(launch));
    }
    co_return out;
  };
  // Before a launch's map is computed its backend record is made recent (a
  // wait of at most 4 s) and the record's time and pad apply.
  launches.loadLaunchDetails = [](map::RocketLayerLaunch launch) -> QCoro::Task<map::RocketLayerLaunch> {
    RocketTrajectoryStore::instance().loadRocketTrackCache(launch.id);
    co_await ensureServerLaunchParams(launch.id);
    const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
    co_return rocketLayerLaunchOf(
        applyServerLaunchOverrides(fullLaunchOf(launch), serverLaunchParamsFor(tables, launch.id)));
  };
  launches.buildRocketAscentTrack = [](const map::RocketLayerLaunch& launch, double latitude, double longitude,
                                       double padElevationKm) -> std::optional<map::RocketLayerTrack> {
    const auto track = buildRocketAscentTrack(fullLaunchOf(launch), latitude, longitude,
                                                         RocketTrajectoryStore::instance().tables(),
                                                         base::DateTime::now().toUtc(), padElevationKm);
    if (!track) return std::nullopt;
    map::RocketLayerTrack out;
    out.sourceKind = sourceKindName(track->confidence);
    for (const auto& sample : track->samples) {
      out.samples.push_back({sample.timeS, sample.altitudeKm, sample.latitude, sample.longitude});
    }
    return out;
  };
  launches.computeRocketTransitMap = [](const map::RocketLayerLaunch& launch, map::RocketElevationKm elevationKm,
                                        bool keepEmpty) -> std::optional<map::RocketLayerTransitMap> {
    TransitMapOptions options;
    options.keepEmpty = keepEmpty;
    if (elevationKm) {
      options.groundElevation = [elevationKm](double latitude, double longitude) -> std::optional<double> {
        return elevationKm(latitude, longitude);
      };
    }
    auto transitMap = computeRocketTransitMap(
        fullLaunchOf(launch), RocketTrajectoryStore::instance().tables(), base::DateTime::now().toUtc(),
        options);
    if (!transitMap) return std::nullopt;
    const std::string key = transitMaps().add(launch.id, *transitMap);
    return layerMapOf(key, *transitMap);
  };
  // Without a lit track the contours come from the cells at once; with one
  // they wait for the background computation.
  launches.cachedContours =
      [](const map::RocketLayerTransitMap& layerMap) -> std::optional<std::vector<map::RocketElevationContour>> {
    if (auto cached = transitMaps().cachedContours(layerMap.key)) return cached;
    const auto transitMap = transitMaps().find(layerMap.key);
    if (!transitMap || !transitMap->litPoints.empty()) return std::nullopt;
    auto contours = layerContoursOf(*transitMap);
    transitMaps().keepContours(layerMap.key, contours);
    return contours;
  };
  launches.computeContours = [](const map::RocketLayerTransitMap& layerMap) {
    const auto transitMap = transitMaps().find(layerMap.key);
    if (!transitMap) throw std::runtime_error("no transit map for " + layerMap.key);
    auto contours = layerContoursOf(*transitMap);
    transitMaps().keepContours(layerMap.key, contours);
    return contours;
  };
  launches.transitZoneOutline = &map::transitCorridorPolygon;
  map::rocketLaunchesPort.fill(std::move(launches));
}

}  // namespace orvane::aerospace
