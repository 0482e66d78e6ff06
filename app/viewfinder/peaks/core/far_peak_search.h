#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace orvane::viewfinder {

// One distance band of the far-peak search.
struct DistanceBand {
  double start = 0;  // m
  int limit = 0;     // query size: 400 for the band from 40 km, else 300
  double minElevation = 0;  // m, a multiple of 50: lower peaks hide behind the curvature
  double end = 0;    // m

  bool operator==(const DistanceBand&) const = default;
};

// A box of degrees.
struct SectorBox {
  double north = 0;
  double east = 0;
  double south = 0;
  double west = 0;

  bool operator==(const SectorBox&) const = default;
};

// The 30-degree sectors (0 to 11; sector s spans 30s to 30(s + 1) degrees)
// that a view of `heading` +- `halfAngle` (radians) touches, in walking order.
std::vector<int> viewSectors(double heading, double halfAngle);

// The bands from 40 km to `maxDistance` (m) with their elevation floors for
// an eye at `eyeHeight` m; none when `maxDistance` is 40 km or less.
std::vector<DistanceBand> distanceBands(double eyeHeight, double maxDistance);

// The box around a sector of `radius` m about `centreBearing` +- `halfWidth`
// (radians) from the eye, widened by 0.12 degrees; none when it collapses.
std::optional<SectorBox> viewSectorBox(double eyeLatitude, double eyeLongitude, double radius, double centreBearing,
                                       double halfWidth);

// Counts how many far sight lines cross each one-degree cell.
class FarSightCellVote {
 public:
  FarSightCellVote(double eyeLatitude, double eyeLongitude) : eyeLatitude_(eyeLatitude), eyeLongitude_(eyeLongitude) {}

  // The cell key of the square with south-west corner (i, j) degrees.
  static int cellKey(int latitudeIndex, int longitudeIndex) { return (latitudeIndex + 90) * 1000 + longitudeIndex + 180; }

  // One sight line from the eye to a target (degrees); lines of 40 km or less add nothing.
  void addSightLine(double targetLatitude, double targetLongitude);
  // Up to 16 cells as (latitude index, longitude index), most crossed first.
  std::vector<std::pair<int, int>> topCells() const;
  const std::map<int, int>& counts() const { return counts_; }

 private:
  double eyeLatitude_;
  double eyeLongitude_;
  double nearRadius_ = 40000;
  std::map<int, int> counts_;
};

}  // namespace orvane::viewfinder
