/*
 * Computes squared triangle areas, which need no square root, and tests them against the
 * large-face threshold.
 */
#include "viewfinder/models/core/face_areas.h"

#include <algorithm>

namespace orvane::viewfinder {

std::vector<float> faceSquaredAreas(std::span<const double> vertices) {
  std::vector<float> out(vertices.size() / 9);
  for (std::size_t f = 0; f < out.size(); ++f) {
    const double* v = vertices.data() + f * 9;
    const double ux = v[3] - v[0], uy = v[4] - v[1], uz = v[5] - v[2];
    const double wx = v[6] - v[0], wy = v[7] - v[1], wz = v[8] - v[2];
    const double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    // The cross product is twice the area long, hence the 4: legs of 20 and 35 m give 700² / 4 =
    // 122500, just large.
    out[f] = static_cast<float>((nx * nx + ny * ny + nz * nz) / 4);
  }
  return out;
}

bool hasLargeFace(std::span<const float> squaredAreas) {
  return std::any_of(squaredAreas.begin(), squaredAreas.end(),
                     [](float area) { return area >= kLargeFaceSquaredArea; });
}

}  // namespace orvane::viewfinder
