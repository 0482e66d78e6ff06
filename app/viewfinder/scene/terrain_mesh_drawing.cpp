/*
 * Draws a terrain mesh into a raster layer in two stages. Vertices are first projected, or taken
 * from the cache when view and mesh match; then the triangle list is sorted into fully visible
 * triangles, drawn as they are, and partly visible ones, which are cut into pieces first. Both
 * kinds end in drawVisibleList, which rasterises strips of rows side by side. List order matters
 * throughout, since it decides what covers what: parallel parts are joined in order, and the cut
 * pieces are drawn after the visible triangles.
 */
#include "viewfinder/scene/terrain_mesh_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/parallel_for.h"
#include "viewfinder/scene/core/partial_triangle_clip.h"
#include "viewfinder/scene/core/scene_projection.h"
#include "viewfinder/scene/core/terrain_azimuth_culling.h"
#include "viewfinder/scene/core/triangle_batch.h"
#include "viewfinder/scene/core/vertex_list_drawing.h"

namespace orvane::viewfinder {

// The result points into `image`, or into `holder` when the format had to be converted, so both
// have to outlive it and stay unchanged while it is in use.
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
  // With 480 rows, 30000 triangles and 8 threads the limits are 10, 10 and 16, which gives 10
  // strips. Fewer than 48 rows or 3000 triangles give a limit of 0, raised to a single strip.
  const int byRows = rows / kMinStripRows;
  // Capped before the cast, so a huge list cannot overflow the int.
  const auto byTriangles = static_cast<int>(std::min<std::size_t>(triangles / kMinStripTriangles, 1024));
  const int threads = std::max(1, QThread::idealThreadCount());
  // More strips than threads: the terrain fills the lower rows far more
  // than the sky-side ones, and idle threads take the next strip.
  return std::max(1, std::min({byRows, byTriangles, threads * 2}));
}

// The fully visible triangles as one vertex list. Strips of rows are drawn
// side by side, each from the triangles that reach its rows, in list order,
// so the order of drawing over any pixel stays the list order.
void drawVisibleList(SceneRasterLayer& layer, std::span<const float> screenPoints, std::span<const float> textureCoords,
                     std::span<const std::uint32_t> colours, std::span<const std::uint32_t> visibleIndices,
                     const RasterTexture* texture) {
  const RasterSurface surface = layer.surface();
  const QRect whole(0, 0, surface.width, surface.height);
  // An empty dirty limit means no limit, whereas a limit lying wholly outside the picture leaves
  // nothing to draw.
  const QRect limit = layer.dirtyLimit().isEmpty() ? whole : layer.dirtyLimit() & whole;
  if (limit.isEmpty()) return;
  const int strips = stripCountFor(limit.height(), visibleIndices.size() / 3);
  std::vector<int> stripTops(static_cast<std::size_t>(strips) + 1);
  // Strip `part` covers the rows from its own top up to the next one, exclusive. For 100 rows from
  // 0 in 3 strips the tops are 0, 33, 66 and 100.
  for (int part = 0; part <= strips; ++part) stripTops[part] = limit.top() + limit.height() * part / strips;
  const auto stripOfRow = [&](double row) {
    const double held = std::clamp(row, double(limit.top()), double(limit.bottom()));
    // Finds the last top not below the row; the closing entry is left out of the search, so the
    // bottom row falls in the last strip. With tops 0, 33, 66 and 100, row 50 stops at 66 and
    // gives strip 1, and row 99 gives strip 2.
    const auto after = std::upper_bound(stripTops.begin(), stripTops.end() - 1, static_cast<int>(held));
    return static_cast<int>(after - stripTops.begin()) - 1;
  };
  // Each part of the list sorts its triangles (their offsets in the list)
  // into the strips they reach: those whose rows, one more either side, meet
  // the strip's; a strip then draws its share of each part, part by part.
  const std::size_t triangles = visibleIndices.size() / 3;
  // Dividing before the multiplication by 3 keeps the bounds on whole triangles: 10 triangles in 3
  // parts start at indices 0, 9 and 18 and end at 30.
  const auto partStart = [&](int part) { return triangles * static_cast<std::size_t>(part) / strips * 3; };
  std::vector<std::vector<std::vector<std::uint32_t>>> shares(static_cast<std::size_t>(strips));
  platform::parallelFor(strips, [&](int part) {
    // A part writes to its own entry alone, so the parts need no lock.
    auto& mine = shares[static_cast<std::size_t>(part)];
    mine.resize(static_cast<std::size_t>(strips));
    for (std::size_t i = partStart(part); i < partStart(part + 1); i += 3) {
      const float ya = screenPoints[visibleIndices[i] * 2 + 1];
      const float yb = screenPoints[visibleIndices[i + 1] * 2 + 1];
      const float yc = screenPoints[visibleIndices[i + 2] * 2 + 1];
      const double top = std::min({ya, yb, yc});
      const double bottom = std::max({ya, yb, yc});
      // The negated comparisons also skip a triangle whose top or bottom is NaN, which would
      // otherwise reach the cast in stripOfRow.
      if (!(bottom >= limit.top() - 1) || !(top <= limit.bottom() + 2)) continue;
      // The margins let a triangle near a border be offered to both strips. With a border at row
      // 33, one spanning rows 34 to 40 is looked up from 32.5 to 40.5 and goes to strips 0 and 1;
      // the row box given to the rasteriser keeps each strip to its own rows.
      const int last = stripOfRow(bottom + 0.5);
      for (int strip = stripOfRow(top - 1.5); strip <= last; ++strip) {
        mine[static_cast<std::size_t>(strip)].push_back(static_cast<std::uint32_t>(i));
      }
    }
  });
  std::vector<RasterBox> drawn(static_cast<std::size_t>(strips));
  platform::parallelFor(strips, [&](int strip) {
    if (stripTops[strip + 1] <= stripTops[strip]) return;
    std::vector<std::uint32_t> indices;
    // Parts in order, with rising offsets inside a part, give back the list order for this strip.
    for (const auto& part : shares) {
      for (const std::uint32_t at : part[static_cast<std::size_t>(strip)]) {
        indices.insert(indices.end(), visibleIndices.begin() + at, visibleIndices.begin() + at + 3);
      }
    }
    if (indices.empty()) return;
    // RasterBox ends one past its last column and row, while QRect's right is the last column
    // itself, hence the + 1.
    const RasterBox rows{limit.left(), stripTops[strip], limit.right() + 1, stripTops[strip + 1]};
    drawn[static_cast<std::size_t>(strip)] =
        drawVerticesModulated(surface, rows, screenPoints, textureCoords, colours, indices, texture);
  });
  // Marked after the parallel loop, because the strips would otherwise grow the layer's one dirty
  // region at the same time.
  for (const RasterBox& box : drawn) {
    if (!box.empty()) layer.markDirty(QRect(box.left, box.top, box.right - box.left, box.bottom - box.top));
  }
}

// Sorts, cuts and draws the listed triangles for either index width. `projected` has to come from
// the same mesh and view, because its entries are looked up by the mesh's vertex numbers while the
// cutting goes back to the mesh's own positions.
template <typename Index>
MeshDrawCounts drawListedTriangles(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh,
                                   const TerrainVertexProjection& projected, std::span<const Index> indices) {
  // The smaller count bounds the vertex numbers that may be looked up in both the mesh and its
  // projection.
  const std::size_t vertexCount = std::min(mesh.positions.size() / 3, projected.visible.size());
  if (vertexCount == 0 || indices.size() < 3) return {};
  // The outside flags are left empty when the projection was made without azimuth culling; no
  // vertex counts as flagged then.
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
    // With a fisheye scale of 400 the limit is 600, so corners at x 10, 20 and 900 spread over 890
    // and the triangle is dropped.
    return std::max(spread(0), spread(1)) > maxAngularSpan;
  };

  const ViewportSize size = projection.viewport;
  // Parts of the list are sorted side by side, then joined in list order:
  // the fully visible triangles into one vertex list, the cut pieces into
  // one batch.
  struct Sorted {
    std::vector<std::uint32_t> visibleIndices;
    GrowableTriangleBatch batch;
    std::int64_t triangles = 0;
  };
  const std::size_t listed = indices.size() / 3;
  // One part per 8192 triangles, up to the thread count: 20000 triangles make 2 parts, and a short
  // list stays in one.
  const int parts = std::max(1, std::min(QThread::idealThreadCount(), static_cast<int>(listed / 8192)));
  std::vector<Sorted> sorted(static_cast<std::size_t>(parts));
  platform::parallelFor(parts, [&](int part) {
    Sorted& mine = sorted[static_cast<std::size_t>(part)];
    const std::size_t first = listed * static_cast<std::size_t>(part) / parts;
    const std::size_t end = listed * static_cast<std::size_t>(part + 1) / parts;
    mine.visibleIndices.reserve((end - first) * 3);
    for (std::size_t t = first; t < end; ++t) {
      const std::size_t a = indices[t * 3], b = indices[t * 3 + 1], c = indices[t * 3 + 2];
      // Triangles naming a vertex beyond the bound are skipped and not counted; those dropped
      // further down still count.
      if (a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      ++mine.triangles;
      // The sum relies on `visible` holding 0 or 1. Three shown corners go to the vertex list, one
      // or two to the clipper, and a triangle with none is dropped.
      const int shown = projected.visible[a] + projected.visible[b] + projected.visible[c];
      if (shown == 3) {
        if (wrapped(a, b, c)) continue;
        mine.visibleIndices.push_back(static_cast<std::uint32_t>(a));
        mine.visibleIndices.push_back(static_cast<std::uint32_t>(b));
        mine.visibleIndices.push_back(static_cast<std::uint32_t>(c));
      } else if (shown > 0 && !flagged(a) && !flagged(b) && !flagged(c)) {
        // Reached only when no corner is flagged as outside the view's azimuths. The clipper
        // starts from the mesh positions, and its pieces go to this part's own batch.
        clipPartialTriangle(projection, mesh.positions, mesh.textureCoordinates, mesh.colours, a, b, c,
                            mesh.baseGroundHeight, size, mine.batch);
      }
    }
  });
  MeshDrawCounts counts;
  std::vector<std::uint32_t> visibleIndices;
  GrowableTriangleBatch batch;
  // A single part is moved instead of copied.
  if (parts == 1) {
    visibleIndices = std::move(sorted[0].visibleIndices);
    batch = std::move(sorted[0].batch);
    counts.triangles = sorted[0].triangles;
  } else {
    // Appending part by part restores the order of the triangle list.
    for (Sorted& part : sorted) {
      counts.triangles += part.triangles;
      visibleIndices.insert(visibleIndices.end(), part.visibleIndices.begin(), part.visibleIndices.end());
      batch.positions.insert(batch.positions.end(), part.batch.positions.begin(), part.batch.positions.end());
      batch.textureCoords.insert(batch.textureCoords.end(), part.batch.textureCoords.begin(),
                                 part.batch.textureCoords.end());
      batch.colours.insert(batch.colours.end(), part.batch.colours.begin(), part.batch.colours.end());
    }
  }
  // Counts the pieces in the batch, three colours to a piece, not the triangles they were cut
  // from.
  counts.clipped = static_cast<std::int64_t>(batch.colours.size() / 3);
  if (visibleIndices.empty() && batch.empty()) return counts;

  // Declared out here because `texture` may point into it until both draws below are done.
  QImage holder;
  RasterTexture texture{};
  if (mesh.texture != nullptr && !mesh.texture->isNull()) texture = rasterTextureOf(*mesh.texture, holder);
  // A mesh with too few texture coordinates is drawn without its texture, since the rasteriser
  // looks them up by vertex.
  const bool textured = texture.pixels != nullptr && mesh.textureCoordinates.size() >= vertexCount * 2;
  const RasterTexture* drawnTexture = textured ? &texture : nullptr;
  if (!visibleIndices.empty()) {
    // The vertex list's 32-bit form of what the mesh holds.
    std::vector<float> textureCoords;
    if (textured)
      textureCoords.assign(mesh.textureCoordinates.begin(), mesh.textureCoordinates.begin() + vertexCount * 2);
    std::vector<std::uint32_t> white;
    std::span<const std::uint32_t> colours = mesh.colours;
    // Missing or too few colours turn the whole mesh white. `white` lies outside this block
    // because the span refers to it during the draw.
    if (colours.size() < vertexCount) {
      white.assign(vertexCount, 0xFFFFFFFFu);
      colours = white;
    }
    drawVisibleList(layer, screen.first(vertexCount * 2), textureCoords, colours.first(vertexCount), visibleIndices,
                    drawnTexture);
  }
  // Drawn second, so where both touch a pixel the pieces come after the fully visible triangles.
  if (!batch.empty()) {
    // The pieces cover the ground next to the eye, often much of the
    // picture: drawn in strips as well, in the order the batch holds them.
    const std::vector<float> positions(batch.positions.begin(), batch.positions.end());
    const std::vector<float> pieceCoords(batch.textureCoords.begin(), batch.textureCoords.end());
    std::vector<std::uint32_t> inOrder(batch.colours.size());
    // The batch stores its corners one after another without an index list, so the indices simply
    // count 0, 1, 2 and so on.
    std::iota(inOrder.begin(), inOrder.end(), 0u);
    drawVisibleList(layer, positions, pieceCoords, batch.colours, inOrder, drawnTexture);
  }
  return counts;
}

}  // namespace

// Gives the mesh's vertices as this view shows them, from `cache` when possible. The result is
// shared with the cache and therefore const.
std::shared_ptr<const TerrainVertexProjection> projectTerrainMesh(const ViewProjection& projection,
                                                                  const MeshDrawInput& mesh, bool withDepths,
                                                                  TerrainProjectionCache& cache) {
  // Whether depths are wanted is part of the key, so a projection made without them is not handed
  // to a caller that needs them.
  const TerrainProjectionKey key{projection.pose, projection.viewport, mesh.baseGroundHeight, withDepths};
  if (auto held = cache.lookup(mesh.positions, key, mesh.azimuths)) return held;
  const std::size_t vertexCount = mesh.positions.size() / 3;
  const std::optional<AzimuthCulling> culling = azimuthCullingFor(projection.pose, projection.viewport);
  auto made = std::make_shared<TerrainVertexProjection>();
  // Sized and zeroed before the ranges run, because the threads write into these arrays side by
  // side and no array may grow meanwhile.
  made->screenPoints.assign(vertexCount * 2, 0.0f);
  made->visible.assign(vertexCount, 0);
  if (withDepths) made->depths.assign(vertexCount, 0.0f);
  // Left empty when the view has no culling or the mesh lacks azimuths; drawListedTriangles reads
  // that as nothing flagged.
  if (culling && mesh.azimuths.size() >= vertexCount) made->outside.assign(vertexCount, 0);
  // Ranges of vertices side by side; each writes only its own entries.
  const int parts = std::max(1, std::min(QThread::idealThreadCount(), static_cast<int>(vertexCount / 4096)));
  platform::parallelFor(parts, [&](int part) {
    projectTerrainVertexRange(projection, mesh.positions, mesh.azimuths, mesh.baseGroundHeight, culling,
                              vertexCount * static_cast<std::size_t>(part) / parts,
                              vertexCount * static_cast<std::size_t>(part + 1) / parts, *made);
  });
  // Stored once the ranges have finished, so the cache receives a complete projection.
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

// Projects without depths and draws the whole index list. The 32-bit indices win when present;
// with both lists empty nothing is drawn and the counts are zero.
MeshDrawCounts drawTexturedMesh(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh,
                                TerrainProjectionCache& cache) {
  const auto projected = projectTerrainMesh(projection, mesh, false, cache);
  if (!mesh.indices32.empty()) return drawProjectedTriangles(layer, projection, mesh, *projected, mesh.indices32);
  return drawProjectedTriangles(layer, projection, mesh, *projected, mesh.indices16);
}

void clipToProjection(QPainter& painter, const ViewProjection& projection) {
  const auto disc = projectionVisibleDisc(projection);
  // A projection without a visible disc leaves the painter's clip as it is.
  if (!disc) return;
  QPainterPath path;
  path.addEllipse(QPointF(disc->centreX, disc->centreY), disc->radius, disc->radius);
  // Narrows the clip already set instead of replacing it. It stays on the painter, so a caller
  // that needs the old clip has to save and restore the painter around this.
  painter.setClipPath(path, Qt::IntersectClip);
}

}  // namespace orvane::viewfinder
