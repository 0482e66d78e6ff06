#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geodata/elevation/core/hgt_tiles.h"

namespace orvane::planning {

// The 3-arc-second elevation tiles the terrain horizon is read from: 1201
// samples a side, 1/1200 degree apart.
inline constexpr int kElevationTileIntervals = 1200;
// How far the horizon walk looks and how far apart its steps are.
inline constexpr double kHorizonReachKm = 50;
inline constexpr double kHorizonStepKm = 0.3;

// The elevation tiles around a place by tile name (N37W122); a null entry is a
// tile that could not be had.
using ElevationTileSet = std::map<std::string, std::shared_ptr<const geodata::HgtTile>>;

// The bilinear height (metres) at a point of a 1201-sample tile; none unless
// the floors of the latitude and longitude are the tile's corner. Void
// samples count as 0.
std::optional<double> sampleHgtTileBilinear(const geodata::HgtTile& tile, double latitude, double longitude);

// The height at a point from the tile of its whole degrees; none for a
// latitude outside -90..90 or when the set holds no tile there.
std::optional<double> elevationAt(const ElevationTileSet& set, double latitude, double longitude);

// A copy in which every value above m + 8 becomes m + 2, m the largest of the
// values one and two places before and after it (wrapping round), all taken
// before any replacement. Fewer than 5 values are returned as they are.
std::vector<double> removeHorizonSpikes(const std::vector<double>& profile);

// The names of the tiles covering the place and the eight points 50 km away
// at bearings 0, 45, ..., 315 degrees: rows clamped to -90..89, columns to
// -180..179 (no wrap round the antimeridian), south-west first, row by row.
std::vector<std::string> elevationTileNamesAround(double latitude, double longitude);

// The terrain horizon (degrees, never below 0) for each whole azimuth degree
// 0..359, walking out to 50 km in 0.3 km steps over `set`: a walk stops where
// it leaves the set's tiles; curvature and refraction (coefficient 0.13) lower
// far terrain. Passed through removeHorizonSpikes.
std::vector<double> horizonProfileOf(const ElevationTileSet& set, double latitude, double longitude);

}  // namespace orvane::planning
