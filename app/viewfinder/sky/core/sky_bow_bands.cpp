/*
 * Builds the coloured rings of a bow and the sky directions along one ring. A band's radius is
 * what skyBowRingDirections takes to trace it.
 */
#include "viewfinder/sky/core/sky_bow_bands.h"

#include <algorithm>
#include <cmath>

#include "common/widgets/painters/core/canvas_geometry.h"

namespace orvane::viewfinder {
namespace {

constexpr std::uint32_t kBandColours[7] = {0xFF2D2D, 0xFF8A00, 0xFFE600, 0x36D03A, 0x2E7BFF, 0x4B3CCB, 0x8A2BE2};

std::uint32_t whitened(std::uint32_t rgb, double whiten) {
  std::uint32_t out = 0xFF000000u;
  for (const int shift : {16, 8, 0}) {
    const double c = static_cast<double>((rgb >> shift) & 0xFF);
    // Each channel moves toward 255 by the share whiten: at 0.55 a channel of 0 becomes 140.
    out |= static_cast<std::uint32_t>(std::lround(c + (255 - c) * whiten)) << shift;
  }
  return out;
}

}  // namespace

std::vector<SkyBowBand> skyBowBands(bool moonbow, bool secondary) {
  const double opacity = moonbow ? 0.5 : 0.9;
  const double whiten = moonbow ? 0.55 : 0;
  std::vector<SkyBowBand> bands;
  for (int j = 0; j < 7; ++j) bands.push_back({42 - j / 3.0, whitened(kBandColours[j], whiten), opacity});
  if (secondary) {
    // 6 - j reverses the radii against the primary: red (j = 0) lies at 54 - 2 = 52, violet (j =
    // 6) at 54.
    for (int j = 0; j < 7; ++j) bands.push_back({54 - (6 - j) / 3.0, whitened(kBandColours[j], whiten), opacity * 0.55});
  }
  return bands;
}

double skyBowStrokeWidth(double scale) { return std::max(2.0, 0.02 * scale); }

std::vector<std::optional<common::SkyDirection>> skyBowRingDirections(double antiAltitude, double antiAzimuth, double radius) {
  std::vector<std::optional<common::SkyDirection>> ring;
  // Bearing 360 repeats 0 to close the ring.
  for (int bearing = 0; bearing <= 360; bearing += 2) {
    const common::SphericalPoint p = common::sphericalDestination(antiAltitude, antiAzimuth, radius, bearing);
    if (p.latitude >= 0) {
      ring.push_back(common::SkyDirection{.azimuth = p.longitude, .altitude = p.latitude});
    } else {
      // The empty entry holds the bearing's place, so entry i is at bearing 2 i.
      ring.push_back(std::nullopt);
    }
  }
  return ring;
}

}  // namespace orvane::viewfinder
