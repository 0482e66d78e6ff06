/*
 * Answers point heights from the local models and the online providers, steered by one terrain
 * setting kept here for the whole process. lookupElevation asks the models in turn and stops at
 * the first height, while elevationCandidatesAt asks everything at once and keeps each answer,
 * with or without a height.
 */
#include "geodata/elevation/elevation_sources.h"

#include <stdexcept>
#include <utility>

#include "common/terrain/elevation_readings.h"
#include "common/terrain/point_elevation_lookup.h"

namespace orvane::geodata {
namespace {

// The setting has no lock, so reads and writes belong on one thread.
TerrainDemSource& terrainSetting() {
  static TerrainDemSource source = TerrainDemSource::srtm90;
  return source;
}

}  // namespace

TerrainDemSource currentTerrainDemSource() { return terrainSetting(); }

void setCurrentTerrainDemSource(TerrainDemSource source) { terrainSetting() = resolvePointLookupDemSource(source); }

QCoro::Task<ElevationReading> lookupLocalDemElevation(ElevationSource source, common::GeoPoint point) {
  // This is a plain function that returns a task, not a coroutine, so the exception leaves the
  // call itself rather than the later await.
  if (!isLocalDemSource(source)) throw std::invalid_argument("source: not a local DEM");
  return common::elevationProvider(source).readingAt(point);
}

QCoro::Task<std::optional<double>> lookupElevation(common::GeoPoint point) {
  // The list of models is built once, before the first await; changing the setting during a lookup
  // does not alter its order.
  for (const ElevationSource source : pointLookupElevationSources(currentTerrainDemSource())) {
    const ElevationReading reading = co_await lookupLocalDemElevation(source, point);
    if (reading.height) co_return std::as_const(reading.height);
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<ElevationReading>> lookupElevationFromChosenProvider(common::GeoPoint point,
                                                                               std::optional<std::string> providerId) {
  // The terrain readings' shared lookup: the user data's marker editor reaches
  // it there, the rest of the system here.
  return common::lookupPointElevation(point, std::move(providerId));
}

QCoro::Task<std::vector<ElevationReading>> elevationCandidatesAt(common::GeoPoint point) {
  // Every request starts before the first is awaited, so they run side by side.
  std::vector<QCoro::Task<ElevationReading>> pending;
  for (const ElevationSource model :
       {ElevationSource::copernicus, ElevationSource::terrarium, ElevationSource::srtm90}) {
    pending.push_back(common::elevationProvider(model).readingAt(point));
  }
  // The three local requests are already running while this waits for the list of online ones.
  std::vector<QCoro::Task<ElevationReading>> services = co_await common::elevationServiceRequests(point);
  for (auto& service : services) pending.push_back(std::move(service));
  std::vector<ElevationReading> readings;
  // Awaiting in list order keeps the readings in request order, whichever finishes first.
  for (auto& request : pending) readings.push_back(co_await std::move(request));
  co_return readings;
}

std::vector<ElevationReading> orderedElevationProviders(const std::vector<ElevationReading>& readings) {
  return orderedElevationProviders(readings, currentTerrainDemSource());
}

}  // namespace orvane::geodata
