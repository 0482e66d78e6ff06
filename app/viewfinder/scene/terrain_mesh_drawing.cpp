#include "viewfinder/scene/terrain_mesh_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <algorithm>
#include <cmath>

#include "platform/core/parallel_for.h"
#include "viewfinder/scene/core/partial_triangle_clip.h"
#include "viewfinder/scene/core/scene_projection.h"
#include "viewfinder/scene/core/terrain_azimuth_culling.h"
#include "viewfinder/scene/core/triangle_batch.h"
#include "viewfinder/scene/core/vertex_list_drawing.h"
#include "viewfinder/scene/vertex_drawing.h"

namespace orvane::viewfinder {

RasterTexture rasterTextureOf(const QImage& image, QImage& holder) {
  const QImage* source = &image;
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    holder = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    source = &holder;
  }
  return {reinterpret_cast<const std::uint32_t*>(source->constBits()), source->width(), source->height(),
          static_cast<int>(source->bytesPerLine() / 4)};
}

namespace {

// Rows per strip below which splitting the picture costs more than it saves,
// and triangles per strip likewise.
constexpr int kMinStripRows = 48;
constexpr std::size_t kMinStripTriangles = 3000;

// How many horizontal strips of rows to draw side by side.
int stripCountFor(int rows, std::size_t triangles) {
  const int byRows = rows / kMinStripRows;
  const auto byTriangles = static_cast<int>(std::min<std::size_t>(triangles / kMinStripTriangles, 1024));
  const int threads = std::max(1, QThread::idealThreadCount());
  // More strips than threads: the terrain fills the lower rows far more
  // than the sky-side ones, and idle threads take the next strip.
  return std::max(1, std::min({byRows, byTriangles, threads * 2}));
}

// The fully visible triangles as one vertex list. Strips of rows are drawn
// side by side, each going through the whole list in order, so the order of
// drawing over any pixel stays the list order.
void drawVisibleList(SceneRasterLayer& layer, std::span<const float> screenPoints, std::span<const float> textureCoords,
                     std::span<const std::uint32_t> colours, std::span<const std::uint32_t> visibleIndices,
                     const RasterTexture* texture) {
  const RasterSurface surface = layer.surface();
  const QRect whole(0, 0, surface.width, surface.height);
  const QRect limit = layer.dirtyLimit().isEmpty() ? whole : layer.dirtyLimit() & whole;
  if (limit.isEmpty()) return;
  const int strips = stripCountFor(limit.height(), visibleIndices.size() / 3);
  std::vector<RasterBox> drawn(static_cast<std::size_t>(strips));
  platform::parallelFor(strips, [&](int strip) {
    const int top = limit.top() + limit.height() * strip / strips;
    const int bottom = limit.top() + limit.height() * (strip + 1) / strips;
    if (bottom <= top) return;
    const RasterBox rows{limit.left(), top, limit.right() + 1, bottom};
    drawn[static_cast<std::size_t>(strip)] =
        drawVerticesModulated(surface, rows, screenPoints, textureCoords, colours, visibleIndices, texture);
  });
  for (const RasterBox& box : drawn) {
    if (!box.empty()) layer.markDirty(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
  }
}

template <typename Index>
MeshDrawCounts drawListedTriangles(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh,
                                   const TerrainVertexProjection& projected, std::span<const Index> indices) {
  const std::size_t vertexCount = std::min(mesh.positions.size() / 3, projected.visible.size());
  if (vertexCount == 0 || indices.size() < 3) return {};
  const bool culled = projected.outside.size() >= vertexCount;
  const auto flagged = [&](std::size_t k) { return culled && projected.outside[k] != 0; };
  // An angular projection wraps round behind the eye; a triangle spanning
  // more than this is one that wrapped, not one that is near.
  const double maxAngularSpan = projection.fisheyeScale * 1.5;
  const std::span<const float> screen = projected.screenPoints;
  const auto wrapped = [&](std::size_t a, std::size_t b, std::size_t c) {
    if (projection.rectilinear) return false;
    const auto spread = [&](int axis) {
      const float p = screen[a * 2 + axis], q = screen[b * 2 + axis], r = screen[c * 2 + axis];
      return static_cast<double>(std::max({p, q, r}) - std::min({p, q, r}));
    };
    return std::max(spread(0), spread(1)) > maxAngularSpan;
  };

  const ViewportSize size = projection.viewport;
  MeshDrawCounts counts;
  std::vector<std::uint32_t> visibleIndices;
  visibleIndices.reserve(indices.size());
  GrowableTriangleBatch batch;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::size_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
    ++counts.triangles;
    const int shown = projected.visible[a] + projected.visible[b] + projected.visible[c];
    if (shown == 3) {
      if (wrapped(a, b, c)) continue;
      visibleIndices.insert(visibleIndices.end(), {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b),
                                                   static_cast<std::uint32_t>(c)});
    } else if (shown > 0 && !flagged(a) && !flagged(b) && !flagged(c)) {
      clipPartialTriangle(projection, mesh.positions, mesh.textureCoordinates, mesh.colours, a, b, c,
                          mesh.baseGroundHeight, size, batch);
    }
  }
  counts.clipped = static_cast<std::int64_t>(batch.colours.size() / 3);
  if (visibleIndices.empty() && batch.empty()) return counts;

  QImage holder;
  RasterTexture texture{};
  if (mesh.texture != nullptr && !mesh.texture->isNull()) texture = rasterTextureOf(*mesh.texture, holder);
  const bool textured = texture.pixels != nullptr && mesh.textureCoordinates.size() >= vertexCount * 2;
  const RasterTexture* drawnTexture = textured ? &texture : nullptr;
  if (!visibleIndices.empty()) {
    // The vertex list's 32-bit form of what the mesh holds.
    std::vector<float> textureCoords;
    if (textured)
      textureCoords.assign(mesh.textureCoordinates.begin(), mesh.textureCoordinates.begin() + vertexCount * 2);
    std::vector<std::uint32_t> white;
    std::span<const std::uint32_t> colours = mesh.colours;
    if (colours.size() < vertexCount) {
      white.assign(vertexCount, 0xFFFFFFFFu);
      colours = white;
    }
    drawVisibleList(layer, screen.first(vertexCount * 2), textureCoords, colours.first(vertexCount), visibleIndices,
                    drawnTexture);
  }
  drawBatch(batch, layer, drawnTexture);
  return counts;
}

}  // namespace

std::shared_ptr<const TerrainVertexProjection> projectTerrainMesh(const ViewProjection& projection,
                                                                  const MeshDrawInput& mesh, bool withDepths,
                                                                  TerrainProjectionCache& cache) {
  const TerrainProjectionKey key{projection.pose, projection.viewport, mesh.baseGroundHeight, withDepths};
  if (auto held = cache.lookup(mesh.positions, key, mesh.azimuths)) return held;
  auto made = std::make_shared<const TerrainVertexProjection>(
      projectTerrainVertices(projection, mesh.positions, mesh.azimuths, mesh.baseGroundHeight,
                             azimuthCullingFor(projection.pose, projection.viewport), withDepths));
  cache.store(mesh.positions, key, mesh.azimuths, made);
  return made;
}

MeshDrawCounts drawProjectedTriangles(SceneRasterLayer& layer, const ViewProjection& projection,
                                      const MeshDrawInput& mesh, const TerrainVertexProjection& projected,
                                      std::span<const std::uint32_t> indices) {
  return drawListedTriangles(layer, projection, mesh, projected, indices);
}

MeshDrawCounts drawProjectedTriangles(SceneRasterLayer& layer, const ViewProjection& projection,
                                      const MeshDrawInput& mesh, const TerrainVertexProjection& projected,
                                      std::span<const std::uint16_t> indices) {
  return drawListedTriangles(layer, projection, mesh, projected, indices);
}

MeshDrawCounts drawTexturedMesh(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh,
                                TerrainProjectionCache& cache) {
  const auto projected = projectTerrainMesh(projection, mesh, false, cache);
  if (!mesh.indices32.empty()) return drawProjectedTriangles(layer, projection, mesh, *projected, mesh.indices32);
  return drawProjectedTriangles(layer, projection, mesh, *projected, mesh.indices16);
}

void clipToProjection(QPainter& painter, const ViewProjection& projection) {
  const auto disc = projectionVisibleDisc(projection);
  if (!disc) return;
  QPainterPath path;
  path.addEllipse(QPointF(disc->centreX, disc->centreY), disc->radius, disc->radius);
  painter.setClipPath(path, Qt::IntersectClip);
}

}  // namespace orvane::viewfinder
