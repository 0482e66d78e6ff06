#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "common/terrain/core/elevation_grid.h"
#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"

namespace orvane::planning {

using map::AlignmentHit;
using map::AlignmentSearchRequest;

// Terrain elevations sampled on a regular latitude-longitude grid, as the
// elevation sources hand them to the finder's worker: `rows` by `columns`
// values, row 0 along the south edge, column 0 along the west edge, the
// outer rows and columns on the box edges. NaN marks a missing value.
class ElevationValueGrid final : public common::ElevationGrid {
 public:
  ElevationValueGrid() = default;
  // Throws std::invalid_argument when the box is empty, there are fewer than
  // two rows or columns, or the values do not fill rows x columns.
  ElevationValueGrid(double south, double west, double north, double east, int rows, int columns,
                     std::vector<float> values);

  // Bilinear between the four surrounding values; none outside the box or
  // where one of them is missing.
  std::optional<double> elevationAt(double latitude, double longitude) const override;
  // The highest value; none when every value is missing.
  std::optional<double> highestElevation() const override { return highest_; }

  double south() const { return south_; }
  double west() const { return west_; }
  double north() const { return north_; }
  double east() const { return east_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const std::vector<float>& values() const { return values_; }

 private:
  double south_ = 0, west_ = 0, north_ = 0, east_ = 0;
  int rows_ = 0, columns_ = 0;
  std::vector<float> values_;
  std::optional<double> highest_;
};

// A search stopped because its run was cancelled.
class AlignmentCancelledError : public std::runtime_error {
 public:
  AlignmentCancelledError() : std::runtime_error("alignment search cancelled") {}
};

// How closely, in degrees of azimuth and altitude, a hit's body direction
// matches the sight line from its spot to the target's top: the sight line is
// followed in 10 m steps and the body is sampled every 30 s.
inline constexpr double kAlignmentHitToleranceDegrees = 0.15;

// From which camera spots the request's body stands over the target's top
// (its ground on the grid plus the request's target height) on the request's
// day: the Sun or Moon at rise or set, or a sky object, with the disc offset
// by `limbFactor` radii (negative: the disc above the top). Each spot comes
// from the terrain engine (spotForBody, then alignmentHitFor): where the
// sight line, followed back from the top over the grid, comes down to eye
// height above the ground; the hit holds the body seen from the spot, the
// share of the target clear of terrain and whether the body clears the
// horizon behind the target. `progress` gets
// fractions 0..1; `cancelled`, asked as the search goes, stops it with
// AlignmentCancelledError. Tracks have no place in the sky and give no hits.
std::vector<AlignmentHit> alignmentFinderCore(const common::ElevationGrid& grid, const AlignmentSearchRequest& parameters,
                                              const std::function<void(double fraction)>& progress,
                                              const std::function<bool()>& cancelled = {});

// The elevation angle (degrees above the horizontal, curvature of the Earth
// included) and the azimuth (degrees from north) of the sight line from
// `spot` at `spotHeight` metres above the ellipsoid to `target` at
// `targetHeight`.
struct SightDirection {
  double azimuth = 0;
  double elevation = 0;
};
SightDirection sightDirection(const common::GeoPoint& spot, double spotHeight, const common::GeoPoint& target,
                              double targetHeight);

}  // namespace orvane::planning
