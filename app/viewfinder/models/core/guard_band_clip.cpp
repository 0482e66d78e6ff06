/*
 * Hands the triangle's three corners and the plane distances of the projection's own viewport to
 * the shared polygon clipper, and turns a missing result into an empty vector.
 */
#include "viewfinder/models/core/guard_band_clip.h"

namespace orvane::viewfinder {

std::vector<CameraClipVertex> clipTriangleToGuardBand(const ViewProjection& projection, const CameraClipVertex& a,
                                                      const CameraClipVertex& b, const CameraClipVertex& c) {
  std::optional<std::vector<CameraClipVertex>> polygon =
      clipPolygonToFrustum({a, b, c}, frustumPlaneDistances(projection, projection.viewport));
  return polygon ? std::move(*polygon) : std::vector<CameraClipVertex>{};
}

}  // namespace orvane::viewfinder
