#include "geodata/elevation/core/elevation_source_order.h"

#include <map>
#include <optional>

namespace orvane::geodata {

TerrainDemSource terrainDemSourceFromName(std::string_view name) {
  for (const TerrainDemSource source : {TerrainDemSource::srtm90, TerrainDemSource::copernicus,
                                        TerrainDemSource::terrarium, TerrainDemSource::esriTerrain3d}) {
    if (terrainDemSourceName(source) == name) return source;
  }
  return TerrainDemSource::srtm90;
}

std::string_view terrainDemSourceName(TerrainDemSource source) {
  switch (source) {
    case TerrainDemSource::copernicus: return "copernicus";
    case TerrainDemSource::terrarium: return "terrarium";
    case TerrainDemSource::esriTerrain3d: return "esriTerrain3d";
    case TerrainDemSource::srtm90: break;
  }
  return "srtm90";
}

ElevationSource elevationSourceOf(TerrainDemSource source) {
  switch (source) {
    case TerrainDemSource::copernicus: return ElevationSource::copernicus;
    case TerrainDemSource::terrarium: return ElevationSource::terrarium;
    case TerrainDemSource::esriTerrain3d: return ElevationSource::esriTerrain3d;
    case TerrainDemSource::srtm90: break;
  }
  return ElevationSource::srtm90;
}

TerrainDemSource resolvePointLookupDemSource(TerrainDemSource source) {
  return source == TerrainDemSource::esriTerrain3d ? TerrainDemSource::srtm90 : source;
}

std::vector<ElevationSource> pointLookupElevationSources(TerrainDemSource source) {
  const ElevationSource first = elevationSourceOf(resolvePointLookupDemSource(source));
  if (first == ElevationSource::srtm90) return {first};
  return {first, ElevationSource::srtm90};
}

bool isLocalDemSource(ElevationSource source) {
  return source == ElevationSource::copernicus || source == ElevationSource::terrarium ||
         source == ElevationSource::srtm90 || source == ElevationSource::esriTerrain3d;
}

std::vector<ElevationReading> orderedElevationProviders(const std::vector<ElevationReading>& readings,
                                                        TerrainDemSource current) {
  std::map<ElevationSource, ElevationReading> bySource;
  for (const ElevationReading& reading : readings) bySource.insert_or_assign(reading.source, reading);
  std::vector<ElevationSource> local{elevationSourceOf(resolvePointLookupDemSource(current))};
  for (const ElevationSource source : {ElevationSource::copernicus, ElevationSource::terrarium, ElevationSource::srtm90}) {
    if (source != local.front()) local.push_back(source);
  }
  std::vector<ElevationReading> ordered;
  for (const ElevationSource source : local) {
    const auto found = bySource.find(source);
    ordered.push_back(found != bySource.end() ? found->second : ElevationReading{source, std::nullopt});
  }
  for (const ElevationSource source : {ElevationSource::googleElevation, ElevationSource::gpxz,
                                       ElevationSource::opentopodata, ElevationSource::ign}) {
    if (const auto found = bySource.find(source); found != bySource.end()) ordered.push_back(found->second);
  }
  return ordered;
}

}  // namespace orvane::geodata
