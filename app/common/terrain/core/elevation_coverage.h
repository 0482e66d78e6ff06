#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline terrain {

// Where a ground elevation comes from: four terrain models loaded as tiles
// (copernicus, terrarium, srtm90, esriTerrain3d) and four point services.
enum class ElevationSource { copernicus, googleElevation, gpxz, opentopodata, ign, terrarium, srtm90, esriTerrain3d };

// The text id of the provider-choice settings ("copernicus", "google_elevation",
// "gpxz", "opentopodata", "ign", "terrarium", "srtm90", "esri_terrain_3d").
std::string_view elevationSourceId(ElevationSource source);
// The source whose stored id equals the text exactly (letter case counts);
// "auto" (no choice made) and every other text give srtm90, the 90 m tile set.
ElevationSource elevationSourceFromId(std::string_view id);

// The terrain tile sources in display order: the terrain source setting's
// source first (esriTerrain3d, and any source that is no terrain tile model,
// counts as srtm90), then copernicus, terrarium and srtm90 without it.
std::array<ElevationSource, 3> terrainSourceOrder(ElevationSource setting);

// One source's answer for a point: a height in metres, or none when the
// source gave no value, and a label (a dataset name or a resolution) when it has one.
struct ElevationReading {
  ElevationSource source = ElevationSource::srtm90;
  std::optional<double> height;
  std::optional<std::string> label{};
  bool operator==(const ElevationReading&) const = default;
};

// The square of `halfSizeMetres` around the point (111,320 m per degree; the
// longitude scale |cos latitude| clamped to 0.05..1). Nothing is clamped to
// the valid coordinate ranges.
GeoBox squareAroundPoint(const GeoPoint& point, double halfSizeMetres);

// A dataset of the OpenTopoData elevation service.
struct OpenTopoDataset {
  std::string_view id;
  std::string_view name;
  std::string_view resolution;
  std::string_view coverage;  // where it covers, as shown to the user
  bool operator==(const OpenTopoDataset&) const = default;
};

// The datasets the application asks for, in the order they are preferred.
const std::array<OpenTopoDataset, 6>& openTopoDatasets();

// The dataset with `id`, or the first (the most detailed, "ned10m") for an unknown id.
const OpenTopoDataset& elevationDatasetById(std::string_view id);

// Whether the dataset covers the point (bounds inclusive); false for an unknown id.
bool openTopoDatasetCovers(std::string_view id, const GeoPoint& point);

// The datasets covering the point, in table order.
std::vector<OpenTopoDataset> openTopoDatasetsAt(const GeoPoint& point);

// "EU-DEM [25m]": the name and resolution (without the blank before "m") of
// the first dataset covering the point; empty when none does.
std::string openTopoDatasetLabel(const GeoPoint& point);

}  // namespace orvane::common::terrain
