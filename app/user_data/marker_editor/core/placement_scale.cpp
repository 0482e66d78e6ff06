/*
 * Scales a mesh for preview and turns a scale gesture into a new, bounded model scale.
 */
#include "user_data/marker_editor/core/placement_scale.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {

common::MeshModel scaleMeshForPreview(const ModelScale& scale, const common::MeshModel& mesh) {
  common::MeshModel scaled = mesh;
  for (std::size_t i = 0; i < scaled.vertices.size(); ++i) {
    scaled.vertices[i] *= i % 3 == 2 ? scale.vertical : scale.horizontal;
  }
  return scaled;
}

ModelScale adjustModelScale(const ModelScale& scale, bool uniform, double factor) {
  if (!std::isfinite(factor) || factor <= 0) return scale;
  // With horizontal at 50 the factor may run from 0.0002 to 2, so a factor of 3 becomes 2.
  double lower = 0.01 / scale.horizontal;
  double upper = 100 / scale.horizontal;
  if (uniform) {
    // Both factors must fit: horizontal 50 and vertical 80 cap the factor at 1.25, giving 62.5 and
    // 100 with their ratio kept.
    lower = std::max(lower, 0.01 / scale.vertical);
    upper = std::min(upper, 100 / scale.vertical);
  }
  // std::clamp needs lower <= upper; a scale already outside the range keeps the upper bound.
  const double clamped = std::min(std::max(factor, lower), upper);
  return {scale.horizontal * clamped, uniform ? scale.vertical * clamped : scale.vertical};
}

}  // namespace orvane::user_data
