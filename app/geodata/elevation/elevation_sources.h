#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "geodata/elevation/core/elevation_source_order.h"

namespace orvane::geodata {

// The preference holding the viewfinder's DEM choice by member name.
inline constexpr const char* kTerrainDemSourceKey = "vf_demSource";

// The local model the terrain follows: srtm90 until the viewfinder settings
// load. Setting it resolves Esri Terrain3D to srtm90, so it is never that.
TerrainDemSource currentTerrainDemSource();
void setCurrentTerrainDemSource(TerrainDemSource source);

// The reading of one local model at a point; every failure inside gives a
// reading without metres. A source that is no local model is a programming
// error: std::invalid_argument "source: not a local DEM".
QCoro::Task<ElevationReading> lookupLocalDemElevation(ElevationSource source, common::GeoPoint point);

// The ground height at a point: the local models of the terrain setting
// (then SRTM90) asked one after another; the first with metres answers.
QCoro::Task<std::optional<double>> lookupElevation(common::GeoPoint point);

// The marker editor's reading through the user's chosen elevation provider
// (`providerId`, else the choice of the category "elevation"): a local model
// directly; an online provider's own reading, else SRTM90's, else any with
// metres; without metres, the SRTM90 local reading answers.
QCoro::Task<std::optional<ElevationReading>> lookupElevationFromChosenProvider(
    common::GeoPoint point, std::optional<std::string> providerId = std::nullopt);

// Every source's reading for the pin and marker sheets: copernicus,
// terrarium and srtm90, then each usable online provider (Google elevation,
// GPXZ, OpenTopoData, IGN), all asked at once.
QCoro::Task<std::vector<ElevationReading>> elevationCandidatesAt(common::GeoPoint point);

// Display order of readings under the current terrain setting.
std::vector<ElevationReading> orderedElevationProviders(const std::vector<ElevationReading>& readings);

}  // namespace orvane::geodata
