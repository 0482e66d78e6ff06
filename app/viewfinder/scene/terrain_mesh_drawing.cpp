#include "viewfinder/scene/terrain_mesh_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/parallel_for.h"
#include "viewfinder/scene/core/near_plane_clip.h"
#include "viewfinder/scene/core/scene_projection.h"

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

struct ProjectedVertex {
  CameraClipVertex clip;
  common::PlanePoint screen;
  bool visible = false;
};

RasterVertex toRaster(const ViewProjection& projection, const CameraClipVertex& v) {
  const common::PlanePoint s = projectCameraPoint(projection, v.point);
  return {s.x, s.y, v.u, v.v, v.colour, v.point.z};
}

QRect boxOf(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
  const double left = std::floor(std::min({a.x, b.x, c.x}));
  const double top = std::floor(std::min({a.y, b.y, c.y}));
  const double right = std::ceil(std::max({a.x, b.x, c.x}));
  const double bottom = std::ceil(std::max({a.y, b.y, c.y}));
  const auto held = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
  return QRect(QPoint(held(left), held(top)), QPoint(held(right), held(bottom)));
}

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

template <typename Index>
MeshDrawCounts drawIndexed(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh,
                           std::span<const Index> indices) {
  const std::size_t vertexCount = mesh.positions.size() / 3;
  if (vertexCount == 0 || indices.size() < 3) return {};
  QImage holder;
  RasterTexture texture{};
  if (mesh.texture != nullptr && !mesh.texture->isNull()) texture = rasterTextureOf(*mesh.texture, holder);
  const bool textured = texture.pixels != nullptr && mesh.textureCoordinates.size() >= vertexCount * 2;

  RasterSurface surface = layer.surface();
  RasterOptions options;
  options.texture = textured ? &texture : nullptr;
  if (mesh.depthOnly) {
    if (surface.depth == nullptr) return {};
    options.colourWrite = false;
    options.depthTest = true;
    options.depthWrite = true;
  }
  const QRect whole(0, 0, surface.width, surface.height);
  const QRect limit = layer.dirtyLimit().isEmpty() ? whole : layer.dirtyLimit() & whole;
  if (limit.isEmpty()) return {};
  const int strips = stripCountFor(limit.height(), indices.size() / 3);

  std::vector<ProjectedVertex> vertices(vertexCount);
  const auto projectVertices = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const double up = mesh.baseGroundHeight ? *mesh.baseGroundHeight : mesh.positions[i * 3 + 2];
      ProjectedVertex& v = vertices[i];
      v.clip.point = toCameraPoint(projection, mesh.positions[i * 3], mesh.positions[i * 3 + 1], up);
      if (textured) {
        v.clip.u = mesh.textureCoordinates[i * 2];
        v.clip.v = mesh.textureCoordinates[i * 2 + 1];
      }
      if (mesh.colours.size() >= vertexCount) v.clip.colour = mesh.colours[i];
      v.visible = isInFrontOfCamera(projection, v.clip.point);
      if (v.visible) v.screen = projectCameraPoint(projection, v.clip.point);
    }
  };
  const auto share = [&](int part, std::size_t total) { return total * static_cast<std::size_t>(part) / strips; };
  platform::parallelFor(strips,
                        [&](int part) { projectVertices(share(part, vertexCount), share(part + 1, vertexCount)); });

  // An angular projection wraps round behind the eye; a triangle spanning
  // more than this is one that wrapped, not one that is near.
  const double maxAngularSpan = projection.fisheyeScale * 1.5;
  // The first row of each strip, and the end of the last.
  std::vector<int> stripTops(static_cast<std::size_t>(strips) + 1);
  for (int part = 0; part <= strips; ++part) stripTops[part] = limit.top() + limit.height() * part / strips;
  const auto stripOfRow = [&](double row) {
    const double held = std::clamp(row, double(limit.top()), double(limit.bottom()));
    const auto after = std::upper_bound(stripTops.begin(), stripTops.end() - 1, static_cast<int>(held));
    return static_cast<int>(after - stripTops.begin()) - 1;
  };

  // Each part of the mesh sorts its triangles into the strips they reach, in
  // index order; a strip then draws its share of each part, part by part, so
  // the order of drawing over any pixel stays the index order. Triangles cut
  // by the near plane are clipped here and kept as pieces.
  constexpr std::uint32_t kPieceFlag = 0x80000000u;
  struct Part {
    std::vector<std::vector<std::uint32_t>> strips;
    std::vector<std::array<RasterVertex, 3>> pieces;
    MeshDrawCounts counts;
  };
  const std::size_t triangleCount = indices.size() / 3;
  std::vector<Part> parts(static_cast<std::size_t>(strips));
  const auto sortPart = [&](int number) {
    Part& part = parts[static_cast<std::size_t>(number)];
    part.strips.resize(static_cast<std::size_t>(strips));
    const auto reach = [&](std::uint32_t entry, double top, double bottom) {
      // Rows whose centres the triangle can cover, one more either side.
      const int first = stripOfRow(top - 1.5);
      const int last = stripOfRow(bottom + 0.5);
      for (int strip = first; strip <= last; ++strip) part.strips[static_cast<std::size_t>(strip)].push_back(entry);
    };
    for (std::size_t t = share(number, triangleCount); t < share(number + 1, triangleCount); ++t) {
      const std::size_t ia = indices[t * 3], ib = indices[t * 3 + 1], ic = indices[t * 3 + 2];
      if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
      ++part.counts.triangles;
      const ProjectedVertex& a = vertices[ia];
      const ProjectedVertex& b = vertices[ib];
      const ProjectedVertex& c = vertices[ic];
      if (a.visible && b.visible && c.visible) {
        const double top = std::min({a.screen.y, b.screen.y, c.screen.y});
        const double bottom = std::max({a.screen.y, b.screen.y, c.screen.y});
        if (!(bottom >= limit.top() - 1) || !(top <= limit.bottom() + 2)) continue;
        if (!projection.rectilinear) {
          const double span = std::max({std::abs(a.screen.x - b.screen.x), std::abs(b.screen.x - c.screen.x),
                                        std::abs(a.screen.x - c.screen.x), bottom - top});
          if (span > maxAngularSpan) continue;
        }
        reach(static_cast<std::uint32_t>(t), top, bottom);
        continue;
      }
      if (!projection.rectilinear || (!a.visible && !b.visible && !c.visible)) continue;
      const std::vector<CameraClipVertex> polygon =
          clipTriangleToNearPlane(a.clip, b.clip, c.clip, projection.nearLimit);
      if (polygon.size() < 3) continue;
      part.counts.clipped += static_cast<std::int64_t>(polygon.size()) - 3;
      const RasterVertex first = toRaster(projection, polygon[0]);
      for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        const std::array<RasterVertex, 3> piece{first, toRaster(projection, polygon[i]),
                                                toRaster(projection, polygon[i + 1])};
        const double top = std::min({piece[0].y, piece[1].y, piece[2].y});
        const double bottom = std::max({piece[0].y, piece[1].y, piece[2].y});
        reach(kPieceFlag | static_cast<std::uint32_t>(part.pieces.size()), top, bottom);
        part.pieces.push_back(piece);
      }
    }
  };
  platform::parallelFor(strips, sortPart);

  std::vector<QRect> drawn(static_cast<std::size_t>(strips));
  const auto drawStrip = [&](int strip) {
    const QRect rows(limit.left(), stripTops[strip], limit.width(), stripTops[strip + 1] - stripTops[strip]);
    if (rows.isEmpty()) return;
    RasterOptions stripOptions = options;
    stripOptions.clip = {rows.left(), rows.top(), rows.right() + 1, rows.bottom() + 1};
    const auto drawPiece = [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
      if (rasterizeTriangle(surface, a, b, c, stripOptions) > 0 && !mesh.depthOnly) {
        drawn[static_cast<std::size_t>(strip)] |= boxOf(a, b, c) & rows;
      }
    };
    const auto corner = [&](const ProjectedVertex& v) {
      return RasterVertex{v.screen.x, v.screen.y, v.clip.u, v.clip.v, v.clip.colour, v.clip.point.z};
    };
    for (const Part& part : parts) {
      for (const std::uint32_t entry : part.strips[static_cast<std::size_t>(strip)]) {
        if ((entry & kPieceFlag) != 0) {
          const std::array<RasterVertex, 3>& piece = part.pieces[entry & ~kPieceFlag];
          drawPiece(piece[0], piece[1], piece[2]);
          continue;
        }
        const std::size_t t = entry;
        drawPiece(corner(vertices[indices[t * 3]]), corner(vertices[indices[t * 3 + 1]]),
                  corner(vertices[indices[t * 3 + 2]]));
      }
    }
  };
  platform::parallelFor(strips, drawStrip);
  MeshDrawCounts counts;
  for (const Part& part : parts) {
    counts.triangles += part.counts.triangles;
    counts.clipped += part.counts.clipped;
  }
  for (const QRect& box : drawn) {
    if (!box.isEmpty()) layer.markDirty(box);
  }
  return counts;
}

}  // namespace

MeshDrawCounts drawTerrainMesh(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh) {
  if (!mesh.indices32.empty()) return drawIndexed(layer, projection, mesh, mesh.indices32);
  return drawIndexed(layer, projection, mesh, mesh.indices16);
}

void clipToProjection(QPainter& painter, const ViewProjection& projection) {
  const auto disc = projectionVisibleDisc(projection);
  if (!disc) return;
  QPainterPath path;
  path.addEllipse(QPointF(disc->centreX, disc->centreY), disc->radius, disc->radius);
  painter.setClipPath(path, Qt::IntersectClip);
}

}  // namespace orvane::viewfinder
