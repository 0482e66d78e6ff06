#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "user_data/model_builder/core/preview_triangles.h"

namespace orvane::user_data {

// The feature edges of a triangle mesh: one byte per face edge, slot 3f for
// the edge i0-i1 of face f, 3f+1 for i1-i2 and 3f+2 for i2-i0; 1 marks an
// edge on the mesh's boundary or between two faces whose normals differ by
// more than about two degrees (dot product below 0.9994), 0 an ordinary one.
// Vertices at exactly the same coordinates count as one position (zero and
// negative zero apart), so a mesh whose faces each carry their own vertices
// is still joined.
using FeatureEdgeMask = std::vector<std::uint8_t>;

// Computes the mask (no cache).
FeatureEdgeMask computeFeatureEdgeMask(const PreviewTriangles& mesh);

// The mask of a mesh, computed once per mesh object and kept while the mesh
// lives (the cache holds it weakly). Thread-safe.
std::shared_ptr<const FeatureEdgeMask> featureEdgeMask(const std::shared_ptr<const PreviewTriangles>& mesh);

}  // namespace orvane::user_data
