/*
 * Turns the angle between ground and light into a packed colour, and elevation samples into the
 * normals that angle comes from. Brightness is worked out first and then scales each tint channel.
 */
#include "viewfinder/scene/core/terrain_shading.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {
namespace {

constexpr double kMetresPerDegreeLatitude = 111320;

std::uint32_t channel(double tint, double brightness) {
  // Clamping before the scaling keeps the result within 0 to 255, so it cannot spill into a
  // neighbouring channel when packed.
  return static_cast<std::uint32_t>(std::lround(255 * std::clamp(tint * brightness, 0.0, 1.0)));
}

}  // namespace

double terrainBrightness(const SceneLighting& lighting, double d) {
  const double a = lighting.ambient;
  // Ground facing away from the light has d clamped to 0 and keeps the ambient share. With ambient
  // 0.2, d 0.5 and intensity 1, the brightness is 0.6.
  return std::clamp((a + (1 - a) * std::clamp(d, 0.0, 1.0)) * lighting.intensity, 0.0, 1.0);
}

std::uint32_t shadeTerrainVertex(const SceneLighting& lighting, double d) {
  const double b = terrainBrightness(lighting, d);
  return 0xFF000000u | channel(lighting.tintR, b) << 16 | channel(lighting.tintG, b) << 8 | channel(lighting.tintB, b);
}

void terrainNormalAt(const TerrainElevationAt& elevationAt, std::vector<float>& normals, std::size_t index,
                     double latitude, double longitude, double metresPerDegreeLongitude, double step) {
  const auto at = [&](double lat, double lng) { return elevationAt(lat, lng).value_or(0.0); };
  const double dLng = step / metresPerDegreeLongitude;
  const double dLat = step / kMetresPerDegreeLatitude;
  // Negated, so the normal leans away from rising ground: a slope of 0.75 to the east gives (-0.6,
  // 0, 0.8).
  const double u = -(at(latitude, longitude + dLng) - at(latitude, longitude - dLng)) / (2 * step);
  const double v = -(at(latitude + dLat, longitude) - at(latitude - dLat, longitude)) / (2 * step);
  const double k = 1 / std::sqrt(u * u + v * v + 1);
  normals[3 * index] = static_cast<float>(u * k);
  normals[3 * index + 1] = static_cast<float>(v * k);
  normals[3 * index + 2] = static_cast<float>(k);
}

}  // namespace orvane::viewfinder
