#pragma once

#include <cstdint>
#include <vector>

#include "common/models/core/mesh_model.h"

namespace orvane::user_data {

// One triangle of a preview: three vertex indices, its colour as 32-bit ARGB
// and the face of the mesh it was cut from.
struct PreviewTriangle {
  int i0 = 0;
  int i1 = 0;
  int i2 = 0;
  std::uint32_t argb = 0;
  int sourceFace = 0;
};

// The triangles the model previews draw: the mesh's vertices as they are
// (millimetres, x, y horizontal, z up) and its faces cut into fans of
// triangles in face order. Treated as immutable once built: a changed model
// is a new value.
struct PreviewTriangles {
  std::vector<double> vertices;
  std::vector<PreviewTriangle> faces;
  // The number of faces of the mesh the triangles were cut from.
  std::size_t sourceFaceCount = 0;
};

// The colour of a face whose mesh carries none: a light blue-grey.
inline constexpr std::uint32_t kDefaultPreviewFaceColour = 0xFFB8BECCu;

// Cuts every face of three or more vertices into a fan (v0, vk, vk+1), all in
// `argb`; faces naming a vertex outside the list are left out.
PreviewTriangles previewTrianglesOf(const common::MeshModel& mesh,
                                    std::uint32_t argb = kDefaultPreviewFaceColour);

}  // namespace orvane::user_data
