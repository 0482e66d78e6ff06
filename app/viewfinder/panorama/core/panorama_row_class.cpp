/*
 * Classifies a row by sampling its shots against a horizon profile and comparing the weight below
 * the horizon with the total. All shots add to the same two sums, so overlapping shots count their
 * shared area more than once.
 */
#include "viewfinder/panorama/core/panorama_row_class.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr int kGrid = 12;
constexpr double kDegree = std::numbers::pi / 180.0;

}  // namespace

double horizonElevationAt(std::span<const double> horizon, double azimuth) {
  if (horizon.empty()) return 0;
  const auto n = static_cast<long long>(horizon.size());
  // The first fmod keeps the sign of its input, so -10 becomes 350 only after adding 360; the
  // second folds 360 back to 0.
  const double wrapped = std::fmod(std::fmod(azimuth, 360.0) + 360.0, 360.0);
  long long index = static_cast<long long>(std::floor(wrapped / 360.0 * static_cast<double>(n))) % n;
  if (index < 0) index += n;
  return horizon[static_cast<std::size_t>(index)];
}

PanoramaRowClass classifyRow(std::span<const PanoramaRowShot> shots, std::span<const double> horizon) {
  double total = 0;
  double land = 0;
  for (const PanoramaRowShot& shot : shots) {
    // A shot near the zenith spreads over more azimuth; 89 degrees keeps the
    // span finite straight up.
    const double tilt = std::min(89.0, std::abs(shot.pitch));
    const double span = std::min(360.0, shot.horizontalFov / std::max(0.01, std::cos(tilt * kDegree)));
    for (int i = 0; i < kGrid; ++i) {
      // Samples sit at cell centres: a 24 degree field at pitch 0 gives -11, -9, up to 11.
      const double elevation = std::clamp(
          shot.pitch - shot.verticalFov / 2 + shot.verticalFov * (i + 0.5) / kGrid, -90.0, 90.0);
      // Rings of equal height cover less sky towards the zenith, hence the cosine.
      const double weight = std::cos(elevation * kDegree);
      for (int j = 0; j < kGrid; ++j) {
        const double azimuth = shot.yaw - span / 2 + span * (j + 0.5) / kGrid;
        total += weight;
        if (elevation < horizonElevationAt(horizon, azimuth)) land += weight;
      }
    }
  }
  // No shots, or an exact half, gives sky.
  return total > 0 && land > total / 2 ? PanoramaRowClass::land : PanoramaRowClass::sky;
}

}  // namespace orvane::viewfinder
