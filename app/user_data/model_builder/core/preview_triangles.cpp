/*
 * Cuts a mesh's faces into triangle fans for drawing, copying the vertices unchanged.
 */
#include "user_data/model_builder/core/preview_triangles.h"

namespace orvane::user_data {

PreviewTriangles previewTrianglesOf(const common::MeshModel& mesh, std::uint32_t argb) {
  PreviewTriangles out;
  out.vertices = mesh.vertices;
  out.sourceFaceCount = mesh.faces.size();
  const auto count = static_cast<long long>(mesh.vertices.size() / 3);
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const auto& face = mesh.faces[f];
    if (face.size() < 3) continue;
    bool inside = true;
    // One index outside 0 to count - 1 drops the whole face.
    for (const int index : face) inside = inside && index >= 0 && index < count;
    if (!inside) continue;
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      // A face 4 5 6 7 gives (4, 5, 6) and (4, 6, 7); f also counts skipped faces, so it still
      // indexes mesh.faces.
      out.faces.push_back({face[0], face[k], face[k + 1], argb, static_cast<int>(f)});
    }
  }
  return out;
}

}  // namespace orvane::user_data
