/*
 * Projects one fixed grid of sphere points into every sample view, then decides which view each
 * grid cell is read from. The first loop fills the pixel positions and viewing axes, one entry per
 * direction in the caller's order. The second depends on both being complete, since it looks up a
 * cell's corners in each view and ranks the views by axis. The index of a direction is therefore
 * what links the positions, the axes and the stored owners.
 */
#include "viewfinder/scene/core/panorama_sample_layout.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "base/local_vector.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
// Far enough that the eye's near limit never drops a grid point.
constexpr double kSampleDistance = 1000;

// Azimuth runs clockwise from +y towards +x and elevation rises towards +z, so azimuth 90,
// elevation 0 gives (1, 0, 0).
base::LocalVector unitVector(double azimuthDegrees, double elevationDegrees) {
  const double az = azimuthDegrees * kDegree;
  const double el = elevationDegrees * kDegree;
  return {std::sin(az) * std::cos(el), std::cos(az) * std::cos(el), std::sin(el)};
}

// Takes a double so that i + 0.5 gives a cell's centre. Column 256 is 360 degrees, the same
// direction as column 0, so the last cell of a row has its own right-hand corners and needs no
// wrapping.
double gridAzimuth(double i) { return i * 360.0 / kSphereCellColumns; }
double gridElevation(double j) { return 90.0 - j * 180.0 / kSphereCellRows; }

std::vector<float> positionsFor(const PanoramaSampleDirection& direction, double width, double height) {
  const ViewProjection view = buildViewProjection({.heading = direction.azimuth * kDegree,
                                                   .pitch = direction.elevation * kDegree,
                                                   .fieldOfView = std::numbers::pi,
                                                   .projection = ViewProjectionKind::fisheye},
                                                  {width, height});
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  // Starting from NaN lets the loop simply skip a point that is not usable.
  std::vector<float> out(static_cast<std::size_t>(2 * kSphereGridColumns * kSphereGridRows), kNone);
  for (int j = 0; j < kSphereGridRows; ++j) {
    for (int i = 0; i < kSphereGridColumns; ++i) {
      const base::LocalVector d = unitVector(gridAzimuth(i), gridElevation(j));
      const std::optional<common::PlanePoint> p =
          projectWorldPoint(view, d.x * kSampleDistance, d.y * kSampleDistance, d.z * kSampleDistance);
      if (!p || p->x < 1 || p->x > width - 1 || p->y < 1 || p->y > height - 1) continue;
      const auto at = static_cast<std::size_t>(2 * (j * kSphereGridColumns + i));
      out[at] = static_cast<float>(p->x);
      out[at + 1] = static_cast<float>(p->y);
    }
  }
  return out;
}

// Testing x is enough, because positionsFor writes x and y together or leaves both NaN.
bool holds(const std::vector<float>& positions, int i, int j) {
  return !std::isnan(positions[static_cast<std::size_t>(2 * (j * kSphereGridColumns + i))]);
}

}  // namespace

PanoramaSampleLayout buildPanoramaSampleLayout(double width, double height,
                                               const std::vector<PanoramaSampleDirection>& directions) {
  PanoramaSampleLayout maps;
  std::vector<base::LocalVector> axes;
  for (const PanoramaSampleDirection& direction : directions) {
    maps.samplePoints.push_back(positionsFor(direction, width, height));
    axes.push_back(unitVector(direction.azimuth, direction.elevation));
  }
  maps.cellOwner.assign(static_cast<std::size_t>(kSphereCellColumns * kSphereCellRows), -1);
  for (int j = 0; j < kSphereCellRows; ++j) {
    for (int i = 0; i < kSphereCellColumns; ++i) {
      const base::LocalVector centre = unitVector(gridAzimuth(i + 0.5), gridElevation(j + 0.5));
      double best = -std::numeric_limits<double>::infinity();
      // The dot product of two unit vectors is the cosine of the angle between them, so a view 10
      // degrees off (0.985) beats one 30 degrees off (0.866). The strict comparison keeps the
      // earlier direction on a tie. The index is stored in 16 signed bits, which limits how many
      // directions can be told apart.
      for (std::size_t k = 0; k < directions.size(); ++k) {
        const std::vector<float>& p = maps.samplePoints[k];
        if (!holds(p, i, j) || !holds(p, i + 1, j) || !holds(p, i, j + 1) || !holds(p, i + 1, j + 1)) continue;
        const double closeness = axes[k].dot(centre);
        if (closeness > best) {
          best = closeness;
          maps.cellOwner[static_cast<std::size_t>(j * kSphereCellColumns + i)] = static_cast<std::int16_t>(k);
        }
      }
    }
  }
  return maps;
}

}  // namespace orvane::viewfinder
