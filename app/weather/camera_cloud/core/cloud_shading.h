#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "common/geo/geo_point.h"
#include "weather/camera_cloud/core/camera_cloud_geometry.h"
#include "weather/camera_cloud/core/cloud_band.h"
#include "weather/camera_cloud/core/cloud_grid.h"
#include "weather/camera_cloud/core/cloud_layer_forecast.h"
#include "weather/camera_cloud/core/cloud_terrain_grid.h"

namespace orvane::weather {

using common::GeoPoint;

// The earth-fixed position (metres) of a point at a height above the
// 6,371 km sphere: x towards 0°N 0°E, z towards the north pole.
std::array<double, 3> vivizFixedPoint(const GeoPoint& point, double height);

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

// The aerosol optical depths per channel: the optical depth (0.06 when none
// is known, held to 0..2) x (0.855, 1.0, 1.26).
UnitColour aerosolCoefficients(std::optional<double> opticalDepth = std::nullopt);

// The sky's own colour for a Sun elevation (degrees).
UnitColour skyBaseColour(double sunElevation);

// Abramowitz and Stegun's rational approximation 7.1.26 of erf (error below
// 1.5e-7); NaN keeps the positive sign.
double erfApprox(double x);

// The air column (relative to the vertical one) along a grazing ray from the
// Sun through its lowest point at tangentHeight up to a point at height
// (metres), for an exponential atmosphere of the scale height.
double chapmanAirMass(double tangentHeight, double height, double scaleHeight);

// Channel weights of the light left after Rayleigh and aerosol
// transmissions: the brightest channel gets rmax^0.15 x amax^0.35, the others
// keep their ratio to it softened by the power 0.8; black when all is spent.
UnitColour normaliseSunlight(const UnitColour& rayleighTransmission, const UnitColour& aerosolTransmission);

// The colour weights of the sunlight reaching a cloud point at a height
// (metres) for a Sun elevation (degrees), after Rayleigh and aerosol
// extinction with a grazing-ray air mass; none when the ray from the Sun
// meets the ground first.
std::optional<UnitColour> sunlightColour(const UnitColour& aerosol, double sunElevation, double height);

// How strongly sunlight tints a cloud point (0..1) for a Sun elevation
// (degrees) and height (metres): full at 6,000 m and above, else fading in
// from 6 degrees (4 degrees with a floor of 0.4 at 3,000 m and above or an
// unknown height) to full at 0.5 degrees.
double cloudLitIntensity(double sunElevation, double height);

// Opaque ARGB of the base colour, blended towards the light by the weight:
// channel = base x (1 - 0.7 weight) + light x weight.
std::uint32_t packCellColour(const UnitColour& base, const std::optional<UnitColour>& light, double weight);

// How much (0..1) of a cloud point at a height (metres) the camera sees past
// the terrain (in 16 steps, 30 m of tolerance) and the other levels it
// crosses; NaN when a crossed level's cover is unknown and the share is
// still above 0.02.
double cloudVisibilityFromCamera(const LitCloudJob& job, const GeoPoint& cloudPoint, double cloudHeight);

// The share of sunlight (0..1) that reaches a cloud point past the terrain
// and the other levels along its sunlight path, and how much of the crossed
// part of that path had no known cover (0..1).
struct SunlitShare {
  double lit = 1;
  double uncertainty = 0;
};
SunlitShare sunlitTransmission(const LitCloudJob& job, const GeoPoint& cell, double cloudHeight, double sunAltitude);

// How much (0..1) of the cloud point's own level is open towards the Sun
// over the first 100 km, from the cells with a known cover; 0 without any.
double openSkyTowardsSun(const LitCloudJob& job, const GeoPoint& cloudPoint);

}  // namespace orvane::weather
