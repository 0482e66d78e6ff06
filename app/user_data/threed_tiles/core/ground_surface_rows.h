#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/terrain/core/three_d_tiles_surface_report.h"

namespace orvane::user_data {

// One height the 3D tiles show at a point: the ground, or a surface standing
// clearly above it with its height above the ground. Metres.
struct GroundSurfaceRow {
  double height = 0;
  bool ground = false;
  double groundHeight = 0;
  std::optional<double> heightAboveGround;

  bool operator==(const GroundSurfaceRow&) const = default;
};

// The rows of a report: none without a report or its ground; else the ground
// first, then the pin surfaces from last to first that stand more than 2.5 m
// above it.
std::vector<GroundSurfaceRow> groundSurfaceRows(const std::optional<common::ThreeDTilesSurfaceReport>& report);

// The key of a probed point: latitude and longitude, each with six decimals,
// joined by "," (47.1234566, 8.5 give "47.123457,8.500000").
std::string threeDTilesProbeKey(double latitude, double longitude);

}  // namespace orvane::user_data
