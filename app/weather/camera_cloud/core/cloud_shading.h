#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/camera_cloud_geometry.h"
#include "weather/camera_cloud/core/cloud_band.h"
#include "weather/camera_cloud/core/cloud_grid.h"
#include "weather/camera_cloud/core/cloud_terrain_grid.h"

namespace orvane::weather {

using common::GeoPoint;

// The earth-fixed position (metres) of a point at a height above the
// 6,371 km sphere: x towards 0°N 0°E, z towards the north pole.
std::array<double, 3> vivizFixedPoint(const GeoPoint& point, double height);

// The cloud forecast of the lit-cloud grids: the per-band cover (percent) on
// its lattice and the cloud-base height of each band (metres).
struct CloudLayerForecast {
  CloudGrid grid{};
  std::map<CloudBand, double> levelHeights{};
};

// The band's cloud-base height (metres): the forecast's, else the band's
// usual height (1460, 4200 or 9160 m).
double cloudLevelHeightMeters(const CloudLayerForecast& forecast, CloudBand band);

// The inputs of one level's lit-cloud grid.
struct LitCloudJob {
  GeoPoint camera{};
  double observerHeight = 0;  // metres above sea level
  CloudBand level = CloudBand::low;
  CloudLayerForecast forecast{};
  std::array<double, 3> sunDirection{};  // unit vector, earth-fixed
  double radius = 0;                     // metres
  std::optional<CloudTerrainGrid> terrain{};
};

// The ground height (metres) at a point: the terrain grid's where it has one,
// else the forecast cells' ground elevation, NaN when neither knows it.
double overlayTerrainAt(const LitCloudJob& job, const GeoPoint& point);

// Degrees above the local horizon at the point of the earth-fixed direction.
double sunElevationAtCell(const std::array<double, 3>& direction, const GeoPoint& point);

// The aerosol optical depths per channel: 0.06 x (0.855, 1.0, 1.26).
UnitColour aerosolCoefficients();

// The sky's own colour for a Sun elevation (degrees).
UnitColour skyBaseColour(double sunElevation);

// The RGB share of sunlight reaching a cloud base (metres) for a Sun
// elevation (degrees), after Rayleigh and aerosol extinction along the
// sunward ray through the spherical atmosphere; none when the Sun is below
// the cloud's own horizon.
std::optional<UnitColour> cloudLightColour(const UnitColour& aerosol, double sunElevation, double baseHeight);

// How strongly sunlight tints a cloud base (0..1) for a Sun elevation
// (degrees) and base height (metres): full at 6,000 m and above, fading in
// below a few degrees of elevation otherwise.
double glowWeight(double sunElevation, double baseHeight);

// Opaque ARGB of the base colour, blended towards the light by the weight:
// channel = base x (1 - 0.7 weight) + light x weight.
std::uint32_t packCellColour(const UnitColour& base, const std::optional<UnitColour>& light, double weight);

// Share (0..1) of the sight line from the camera to a cloud point at a base
// height (metres) that is not blocked by terrain or by the other levels; NaN
// when a crossed level's cover is unknown and the share is still above 0.02.
double sightLineClearance(const LitCloudJob& job, const GeoPoint& cloudPoint, double baseHeight);

// Along the sunward path from a cloud point: the share of sunlight that
// passes the terrain and the higher levels, and the share of the path on
// which the cloud's own level is open.
std::pair<double, double> sunPathLight(const LitCloudJob& job, const GeoPoint& cloudPoint, double baseHeight,
                                       double sunElevation);

}  // namespace orvane::weather
