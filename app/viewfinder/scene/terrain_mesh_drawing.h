#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "viewfinder/scene/core/terrain_projection_cache.h"
#include "viewfinder/scene/core/terrain_vertex_projection.h"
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
  std::int64_t clipped = 0;    // triangles the clipper made of partly visible ones
};

// The mesh to draw: positions (east, north, up per vertex), triangle
// indices, texture coordinates (u, v per vertex) into `texture` (none: the
// vertex colours alone), vertex colours (ARGB; empty: white), and the
// azimuth of each vertex (radians clockwise from north; empty: none, and no
// vertex is culled by azimuth).
struct MeshDrawInput {
  std::span<const double> positions;
  std::span<const std::uint32_t> indices32;
  std::span<const std::uint16_t> indices16;
  const QImage* texture = nullptr;
  std::span<const double> textureCoordinates;
  std::span<const std::uint32_t> colours;
  std::span<const double> azimuths;
  // Flat ground: every vertex at this height instead of its own.
  std::optional<double> baseGroundHeight;
};

// The mesh's vertices on this frame's picture: the projection `cache` holds
// for the mesh under the same pose, picture size, flat height and depth
// wish, else one made now (culled by azimuth where azimuthCullingFor
// applies) and stored there.
std::shared_ptr<const TerrainVertexProjection> projectTerrainMesh(const ViewProjection& projection,
                                                                  const MeshDrawInput& mesh, bool withDepths,
                                                                  TerrainProjectionCache& cache);

// Draws the listed triangles (three vertex indices each) of the projected
// mesh into `layer`, in list order: those with three visible corners as one
// modulated vertex list, then the pieces of those with one or two visible
// corners and none culled by azimuth (clipPartialTriangle) as one batch; the
// others are dropped. Under an angular projection a fully visible triangle
// spanning more than 1.5 radians of the picture is one that wrapped round
// behind the eye and is dropped too. Nothing is drawn when nothing shows.
MeshDrawCounts drawProjectedTriangles(SceneRasterLayer& layer, const ViewProjection& projection,
                                      const MeshDrawInput& mesh, const TerrainVertexProjection& projected,
                                      std::span<const std::uint32_t> indices);
MeshDrawCounts drawProjectedTriangles(SceneRasterLayer& layer, const ViewProjection& projection,
                                      const MeshDrawInput& mesh, const TerrainVertexProjection& projected,
                                      std::span<const std::uint16_t> indices);

// One terrain mesh drawn whole, without depth of field: projectTerrainMesh,
// then drawProjectedTriangles over all its triangles.
MeshDrawCounts drawTexturedMesh(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh,
                                TerrainProjectionCache& cache);

// Limits `painter` to the part of the canvas the projection can show.
void clipToProjection(QPainter& painter, const ViewProjection& projection);

}  // namespace orvane::viewfinder
