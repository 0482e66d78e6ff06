#pragma once

#include <QImage>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "viewfinder/scene/scene_raster_layer.h"
#include "viewfinder/sky/core/view_projection.h"

class QPainter;

namespace orvane::viewfinder {

// A premultiplied view of `image` for the rasteriser; `holder` keeps a
// converted copy when the image has another format.
RasterTexture rasterTextureOf(const QImage& image, QImage& holder);

// What a mesh draw did.
struct MeshDrawCounts {
  std::int64_t triangles = 0;  // triangles looked at
  std::int64_t clipped = 0;    // extra triangles made by near-plane clipping
};

// The mesh to draw: positions (east, north, up per vertex), triangle
// indices, texture coordinates (u, v per vertex) into `texture` (none: the
// vertex colours alone), vertex colours (ARGB; empty: white).
struct MeshDrawInput {
  std::span<const double> positions;
  std::span<const std::uint32_t> indices32;
  std::span<const std::uint16_t> indices16;
  const QImage* texture = nullptr;
  std::span<const double> textureCoordinates;
  std::span<const std::uint32_t> colours;
  // Flat ground: every vertex at this height instead of its own.
  std::optional<double> baseGroundHeight;
  // An occluder: only the layer's depth buffer is filled (nearest wins).
  bool depthOnly = false;
};

// Projects the mesh and rasterises it in index order into `layer`. Triangles
// cut by the near plane are clipped exactly under a rectilinear projection;
// the angular projections leave out triangles with a corner they cannot show.
MeshDrawCounts drawTerrainMesh(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh);

// Limits `painter` to the part of the canvas the projection can show.
void clipToProjection(QPainter& painter, const ViewProjection& projection);

}  // namespace orvane::viewfinder
