/*
 * Lists the 200 km cubes around a ground-track segment by placing both ends in Cartesian space and
 * boxing them. The constructor fixes the index bounds and the iterator walks them on demand.
 * Iterators point back to their SegmentCells, which must outlive them.
 */
#include "aerospace/station_transits/core/segment_cells.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::aerospace {

namespace {

constexpr double kSphereRadiusKm = 6371;
constexpr double kCellKm = 200;
constexpr double kMarginKm = 20;

std::array<double, 3> centredPositionKm(const common::GeoPoint& p) {
  const double lat = base::toRadians(p.latitude), lng = base::toRadians(p.longitude);
  return {kSphereRadiusKm * std::cos(lat) * std::cos(lng), kSphereRadiusKm * std::cos(lat) * std::sin(lng),
          kSphereRadiusKm * std::sin(lat)};
}

// Floor keeps cells equally wide across zero: -50 km falls in cell -1, where a bare cast would put
// it in 0 beside 50 km.
long long cellIndex(double km) { return static_cast<long long>(std::floor(km / kCellKm)); }

}  // namespace

SegmentCells::SegmentCells(const common::GeoPoint& start, const common::GeoPoint& end) {
  const std::array<double, 3> a = centredPositionKm(start), b = centredPositionKm(end);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    low_[axis] = cellIndex(std::min(a[axis], b[axis]) - kMarginKm);
    high_[axis] = cellIndex(std::max(a[axis], b[axis]) + kMarginKm);
  }
}

SegmentCells::Iterator::Iterator(const SegmentCells* cells, bool done) : cells_(cells), done_(done) {
  if (!done_) cell_ = {cells->low_[0], cells->low_[1], cells->low_[2]};
}

SegmentCells::Iterator& SegmentCells::Iterator::operator++() {
  if (done_) return *this;
  // The indices carry like an odometer, k fastest. When i passes its bound, done_ alone makes the
  // iterator equal to end().
  if (++cell_.k <= cells_->high_[2]) return *this;
  cell_.k = cells_->low_[2];
  if (++cell_.j <= cells_->high_[1]) return *this;
  cell_.j = cells_->low_[1];
  if (++cell_.i <= cells_->high_[0]) return *this;
  done_ = true;
  return *this;
}

SegmentCells segmentCells(const common::GeoPoint& start, const common::GeoPoint& end) { return {start, end}; }

}  // namespace orvane::aerospace
