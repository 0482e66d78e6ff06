#include "common/terrain/core/elevation_coverage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::common::inline terrain {
namespace {

constexpr double kMetresPerDegree = 111320.0;

struct SourceId {
  ElevationSource source;
  std::string_view id;
};

constexpr std::array<SourceId, 8> kSourceIds = {{
    {ElevationSource::copernicus, "copernicus"},
    {ElevationSource::googleElevation, "google_elevation"},
    {ElevationSource::gpxz, "gpxz"},
    {ElevationSource::opentopodata, "opentopodata"},
    {ElevationSource::ign, "ign"},
    {ElevationSource::terrarium, "terrarium"},
    {ElevationSource::srtm90, "srtm90"},
    {ElevationSource::esriTerrain3d, "esri_terrain_3d"},
}};

const std::array<OpenTopoDataset, 6> kDatasets = {{
    {"ned10m", "NED", "~10 m", "Continental USA, Hawaii, parts of Alaska"},
    {"eudem25m", "EU-DEM", "25 m", "Europe"},
    {"nzdem8m", "NZ DEM", "8 m", "New Zealand"},
    {"srtm30m", "SRTM30", "~30 m", "Latitudes -60 to 60"},
    {"aster30m", "ASTER", "~30 m", "Global"},
    {"srtm90m", "Srtm90", "~90 m", "Latitudes -60 to 60"},
}};

bool within(double value, double low, double high) { return low <= value && value <= high; }

}  // namespace

std::string_view elevationSourceId(ElevationSource source) {
  for (const auto& entry : kSourceIds) {
    if (entry.source == source) return entry.id;
  }
  return "srtm90";
}

ElevationSource elevationSourceFromId(std::string_view id) {
  for (const auto& entry : kSourceIds) {
    if (entry.id == id) return entry.source;
  }
  return ElevationSource::srtm90;
}

GeoBox squareAroundPoint(const GeoPoint& point, double halfSizeMetres) {
  const double k = std::clamp(std::fabs(std::cos(point.latitude * std::numbers::pi / 180.0)), 0.05, 1.0);
  const double dLat = halfSizeMetres / kMetresPerDegree;
  const double dLng = halfSizeMetres / (k * kMetresPerDegree);
  return {point.latitude - dLat, point.longitude - dLng, point.latitude + dLat, point.longitude + dLng};
}

const std::array<OpenTopoDataset, 6>& openTopoDatasets() { return kDatasets; }

const OpenTopoDataset& elevationDatasetById(std::string_view id) {
  for (const auto& dataset : kDatasets) {
    if (dataset.id == id) return dataset;
  }
  return kDatasets.front();
}

std::array<ElevationSource, 3> terrainSourceOrder(ElevationSource setting) {
  const ElevationSource preferred =
      setting == ElevationSource::copernicus || setting == ElevationSource::terrarium ? setting : ElevationSource::srtm90;
  std::array<ElevationSource, 3> order{preferred};
  std::size_t next = 1;
  for (const auto source : {ElevationSource::copernicus, ElevationSource::terrarium, ElevationSource::srtm90}) {
    if (source != preferred) order[next++] = source;
  }
  return order;
}

bool openTopoDatasetCovers(std::string_view id, const GeoPoint& point) {
  const double lat = point.latitude;
  const double lng = point.longitude;
  if (id == "srtm90m" || id == "srtm30m") return within(lat, -60, 60);
  if (id == "aster30m") return true;
  if (id == "eudem25m") return within(lat, 25, 72) && within(lng, -25, 45);
  if (id == "ned10m") {
    return (within(lat, 24, 50) && within(lng, -125, -66)) || (within(lat, 18, 23) && within(lng, -161, -154)) ||
           (within(lat, 51, 72) && within(lng, -170, -129));
  }
  if (id == "nzdem8m") return within(lat, -48, -33) && within(lng, 165, 180);
  return false;
}

std::vector<OpenTopoDataset> openTopoDatasetsAt(const GeoPoint& point) {
  std::vector<OpenTopoDataset> covering;
  for (const auto& dataset : kDatasets) {
    if (openTopoDatasetCovers(dataset.id, point)) covering.push_back(dataset);
  }
  return covering;
}

std::string openTopoDatasetLabel(const GeoPoint& point) {
  const auto covering = openTopoDatasetsAt(point);
  if (covering.empty()) return {};
  std::string resolution(covering.front().resolution);
  if (const auto blank = resolution.find(" m"); blank != std::string::npos) resolution.erase(blank, 1);
  return std::string(covering.front().name) + " [" + resolution + "]";
}

}  // namespace orvane::common::terrain
