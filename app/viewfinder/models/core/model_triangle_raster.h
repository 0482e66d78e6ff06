#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "common/geo/plane_point.h"
#include "viewfinder/models/core/software_rasterizer.h"
#include "viewfinder/scene/core/near_plane_clip.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// One model projected for the current view: three vertices per triangle, the
// triangles one after another.
struct ModelRasterInput {
  // Scene frame, three values per vertex (metres).
  std::span<const double> vertices;
  // ARGB per vertex; a triangle is filled with its first vertex's colour.
  std::span<const std::uint32_t> colours;
  // Canvas point, in-front flag and view depth (m) per vertex.
  std::span<const common::PlanePoint> screenPoints;
  std::span<const char> inFront;
  std::span<const double> viewDepths;
  // One byte per corner (see modelEdgeFlags); empty: no edges are queued.
  std::span<const std::uint8_t> edgeFlags;
  // Two end points (six values, scene frame) and one ARGB colour per segment.
  std::span<const double> linePositions;
  std::span<const std::uint32_t> lineColours;
};

struct ModelRasterCounts {
  std::int64_t triangles = 0;
  std::int64_t clipped = 0;
};

// Whether a projected triangle is at least 2 px high over its longest side.
bool isTriangleThick(std::span<const common::PlanePoint> screenPoints, int first);

// The colour a highlighted edge takes from its vertex colour: alpha 204, each
// of red, green and blue at least 176.
std::uint32_t highlightEdgeColour(std::uint32_t colour);

// Projects a clipped polygon (rectilinear projection) and queues it as a fan
// from its first corner, in that corner's colour. Nothing under three corners.
void rasterizeClippedPolygon(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                             const std::vector<CameraClipVertex>& polygon);

// Queues the model's triangles, clipped where they reach behind the eye or
// beyond the canvas grown by 160 px, and the feature edges of the triangles
// wholly in front: as coloured segments in their highlight colour with
// `highlightEdges`, else in the default edge style for thick triangles only.
// `culled(first)` answers whether the triangle at that first vertex is left
// out; it still counts.
ModelRasterCounts rasterizeModelTriangles(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                                          const ModelRasterInput& model, const std::function<bool(int)>& culled,
                                          bool highlightEdges);

// Queues the model's own line segments in their colours, each cut where it
// passes behind the eye.
void rasterizeModelSegments(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                            const ModelRasterInput& model);

}  // namespace orvane::viewfinder
