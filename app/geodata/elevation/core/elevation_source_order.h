#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "common/terrain/core/elevation_coverage.h"

namespace orvane::geodata {

using common::ElevationReading;
using common::ElevationSource;

// The local model of the terrain setting, in stored order.
enum class TerrainDemSource { srtm90, copernicus, terrarium, esriTerrain3d };

// The member whose name equals `name` ("srtm90", "copernicus", "terrarium",
// "esriTerrain3d"); srtm90 when none does.
TerrainDemSource terrainDemSourceFromName(std::string_view name);
std::string_view terrainDemSourceName(TerrainDemSource source);

// The elevation source of the same name.
ElevationSource elevationSourceOf(TerrainDemSource source);

// Point lookups never read Esri Terrain3D through the setting: it becomes srtm90.
TerrainDemSource resolvePointLookupDemSource(TerrainDemSource source);

// The given source (resolved), then srtm90 unless it already is srtm90.
std::vector<ElevationSource> pointLookupElevationSources(TerrainDemSource source);

// Whether the source is one of the four local models.
bool isLocalDemSource(ElevationSource source);

// Display order of readings: the current terrain source (resolved), then
// copernicus, terrarium and srtm90, each once and each present (a reading
// without metres stands in for a missing one); then the readings of
// googleElevation, gpxz, opentopodata and ign that are present. A later
// reading of a source replaces an earlier one.
std::vector<ElevationReading> orderedElevationProviders(const std::vector<ElevationReading>& readings,
                                                        TerrainDemSource current);

}  // namespace orvane::geodata
