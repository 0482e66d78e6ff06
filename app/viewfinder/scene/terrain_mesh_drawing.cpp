#include "viewfinder/scene/terrain_mesh_drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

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
  ClipVertex clip;
  common::PlanePoint screen;
  bool visible = false;
};

RasterVertex toRaster(const ViewProjection& projection, const ClipVertex& v) {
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

template <typename Index>
MeshDrawCounts drawIndexed(SceneRasterLayer& layer, const ViewProjection& projection, const MeshDrawInput& mesh,
                           std::span<const Index> indices) {
  MeshDrawCounts counts;
  const std::size_t vertexCount = mesh.positions.size() / 3;
  if (vertexCount == 0 || indices.size() < 3) return counts;
  QImage holder;
  RasterTexture texture{};
  if (mesh.texture != nullptr && !mesh.texture->isNull()) texture = rasterTextureOf(*mesh.texture, holder);
  const bool textured = texture.pixels != nullptr && mesh.textureCoordinates.size() >= vertexCount * 2;

  std::vector<ProjectedVertex> vertices(vertexCount);
  for (std::size_t i = 0; i < vertexCount; ++i) {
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

  RasterSurface surface = layer.surface();
  RasterOptions options;
  options.texture = textured ? &texture : nullptr;
  if (mesh.depthOnly) {
    if (surface.depth == nullptr) return counts;
    options.colourWrite = false;
    options.depthTest = true;
    options.depthWrite = true;
  }
  const QRect limit = layer.dirtyLimit();
  if (!limit.isEmpty()) options.clip = {limit.left(), limit.top(), limit.right() + 1, limit.bottom() + 1};
  // An angular projection wraps round behind the eye; a triangle spanning
  // more than this is one that wrapped, not one that is near.
  const double maxAngularSpan = projection.fisheyeScale * 1.5;
  const auto drawPiece = [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    if (rasterizeTriangle(surface, a, b, c, options) > 0 && !mesh.depthOnly) layer.markDirty(boxOf(a, b, c));
  };

  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::size_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
    if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
    ++counts.triangles;
    const ProjectedVertex& a = vertices[ia];
    const ProjectedVertex& b = vertices[ib];
    const ProjectedVertex& c = vertices[ic];
    if (a.visible && b.visible && c.visible) {
      const RasterVertex ra{a.screen.x, a.screen.y, a.clip.u, a.clip.v, a.clip.colour, a.clip.point.z};
      const RasterVertex rb{b.screen.x, b.screen.y, b.clip.u, b.clip.v, b.clip.colour, b.clip.point.z};
      const RasterVertex rc{c.screen.x, c.screen.y, c.clip.u, c.clip.v, c.clip.colour, c.clip.point.z};
      if (!projection.rectilinear) {
        const double span = std::max({std::abs(ra.x - rb.x), std::abs(rb.x - rc.x), std::abs(ra.x - rc.x),
                                      std::abs(ra.y - rb.y), std::abs(rb.y - rc.y), std::abs(ra.y - rc.y)});
        if (span > maxAngularSpan) continue;
      }
      drawPiece(ra, rb, rc);
      continue;
    }
    if (!projection.rectilinear || (!a.visible && !b.visible && !c.visible)) continue;
    const std::vector<ClipVertex> polygon = clipTriangleToNearPlane(a.clip, b.clip, c.clip, projection.nearLimit);
    if (polygon.size() < 3) continue;
    counts.clipped += static_cast<std::int64_t>(polygon.size()) - 3;
    const RasterVertex first = toRaster(projection, polygon[0]);
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
      drawPiece(first, toRaster(projection, polygon[i]), toRaster(projection, polygon[i + 1]));
    }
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
