/*
 * Projects a model's vertices to the screen, then draws its triangles either straight into a
 * raster layer or through the software rasterizer. Corners are not shared through an index:
 * triangle t owns vertices 3t to 3t + 2, and the per-vertex arrays are read in step. projectModel
 * has to run first under the same projection, because both drawing paths read the screen points
 * and visibility flags it leaves in the model. Both paths ask keepsModelFace which faces to leave
 * out. projectedModelBounds stands apart: it works from the vertices alone and leaves the model's
 * buffers untouched.
 */
#include "viewfinder/models/model_triangle_drawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "viewfinder/models/core/face_areas.h"
#include "viewfinder/models/core/model_edge_flags.h"
#include "viewfinder/models/core/model_triangle_raster.h"
#include "viewfinder/scene/core/near_plane_clip.h"
#include "viewfinder/scene/vertex_drawing.h"

namespace orvane::viewfinder {

QRectF projectModel(ModelInstance& model, const ViewProjection& projection, bool withDepth) {
  const int n = model.vertexCount();
  model.screenPoints.assign(n, common::PlanePoint{});
  model.visible.assign(n, 0);
  // Without depths the list is emptied, so values from an earlier paint cannot linger.
  model.depths.assign(withDepth ? n : 0, 0.0);
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const CameraPoint p =
        toCameraPoint(projection, model.vertices[i * 3], model.vertices[i * 3 + 1], model.vertices[i * 3 + 2]);
    // The depth is stored before the visibility test, so vertices behind the camera have one too;
    // they keep the default screen point and a flag of 0.
    if (withDepth) model.depths[i] = p.z;
    if (!isInFrontOfCamera(projection, p)) continue;
    const common::PlanePoint s = projectCameraPoint(projection, p);
    model.screenPoints[i] = s;
    model.visible[i] = 1;
    // The first visible vertex seeds the box. Growing it from the initial zeros would stretch it
    // to the screen's origin.
    if (!any) {
      left = right = s.x;
      top = bottom = s.y;
      any = true;
    } else {
      left = std::min(left, s.x);
      right = std::max(right, s.x);
      top = std::min(top, s.y);
      bottom = std::max(bottom, s.y);
    }
  }
  return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

bool keepsModelFace(BuildingBackfaceCullMode mode, const CameraPoint& a, const CameraPoint& b, const CameraPoint& c,
                    double squaredArea) {
  if (mode == BuildingBackfaceCullMode::none) return true;
  // A small face stays whichever way it is turned; only from the threshold up does its direction
  // matter.
  if (mode == BuildingBackfaceCullMode::largeFaces && squaredArea < kLargeFaceSquaredArea) return true;
  // The normal is the cross product of two sides. With corners (0,0,10), (1,0,10) and (0,1,10) it
  // is (0,0,1) and its dot with the first corner is 10, so the face is kept; swapping the last two
  // corners gives -10 and the face is left out. A face seen edge-on gives 0 and is kept.
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  const double nx = uy * vz - uz * vy;
  const double ny = uz * vx - ux * vz;
  const double nz = ux * vy - uy * vx;
  // The eye is the origin: the face is seen from its front when the normal
  // points back towards it. Camera space is left-handed (x right, y up,
  // z ahead), which turns the outward normal of a counter-clockwise face
  // round, so the kept faces have a positive dot with the corner.
  return nx * a.x + ny * a.y + nz * a.z >= 0;
}

bool keepsModelFace(const ModelInstance& model, int face, const CameraPoint& a, const CameraPoint& b,
                    const CameraPoint& c) {
  // This shortcut spares the normal when no face is large. The flag counts only while areas are
  // held; without them the direction test below still decides.
  if (model.cullMode == BuildingBackfaceCullMode::largeFaces && !model.largeFace && !model.squaredAreas.empty()) {
    return true;
  }
  // Infinity lies above every threshold, so a face without a held area goes on to the direction
  // test.
  const double area = static_cast<std::size_t>(face) < model.squaredAreas.size()
                          ? model.squaredAreas[static_cast<std::size_t>(face)]
                          : std::numeric_limits<double>::infinity();
  return keepsModelFace(model.cullMode, a, b, c, area);
}

namespace {

std::uint32_t withOpacity(std::uint32_t colour, double opacity) {
  if (opacity >= 1) return colour;
  const auto alpha =
      static_cast<std::uint32_t>(std::lround(static_cast<double>(colour >> 24) * std::max(0.0, opacity)));
  return (colour & 0x00FFFFFFu) | alpha << 24;
}

}  // namespace

MeshDrawCounts drawModelTriangles(SceneRasterLayer& layer, const ViewProjection& projection, const ModelInstance& model,
                                  const ModelDrawOptions& options) {
  MeshDrawCounts counts;
  const int triangles = model.triangleCount();
  // A visibility list of another length means the model was not projected with its present
  // vertices, and the indexing below would not match.
  if (triangles == 0 || static_cast<int>(model.visible.size()) != model.vertexCount()) return counts;
  // The texture is used only with two coordinates for every vertex; otherwise the corner colours
  // alone fill the triangles.
  const bool textured = options.texture != nullptr && options.textureCoordinates != nullptr &&
                        options.textureCoordinates->size() >= static_cast<std::size_t>(model.vertexCount()) * 2;
  const double width = projection.viewport.width;
  const double height = projection.viewport.height;

  std::vector<int> order(triangles);
  std::iota(order.begin(), order.end(), 0);
  // Camera points are worked out here and not taken from the model, since culling and clipping
  // need all three components and the model holds at most the depth.
  std::vector<CameraPoint> camera(model.vertexCount());
  for (int i = 0; i < model.vertexCount(); ++i) {
    camera[i] = toCameraPoint(projection, model.vertices[i * 3], model.vertices[i * 3 + 1], model.vertices[i * 3 + 2]);
  }
  if (options.backToFront) {
    std::vector<double> depth(triangles);
    // The sum of three corner depths sorts as their mean would, without the division. The stable
    // sort keeps triangles of equal depth in the model's order.
    for (int t = 0; t < triangles; ++t) depth[t] = camera[t * 3].z + camera[t * 3 + 1].z + camera[t * 3 + 2].z;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] > depth[b]; });
  }

  RasterSurface surface = layer.surface();
  // This clears the pointer in the local copy of the surface, not in the layer itself.
  if (!options.depthTested) surface.depth = nullptr;
  RasterOptions raster;
  raster.texture = textured ? options.texture : nullptr;
  raster.depthTest = options.depthTested;
  raster.depthWrite = options.depthTested;
  const QRect limit = layer.dirtyLimit();
  // QRect's right and bottom name the last pixel inside, so one is added to get the exclusive end:
  // a limit covering columns 10 to 19 clips at 20.
  if (!limit.isEmpty()) raster.clip = {limit.left(), limit.top(), limit.right() + 1, limit.bottom() + 1};

  const auto vertexOf = [&](int i) {
    CameraClipVertex v;
    v.point = camera[i];
    if (textured) {
      v.u = (*options.textureCoordinates)[i * 2];
      v.v = (*options.textureCoordinates)[i * 2 + 1];
    }
    // A vertex without a colour counts as opaque white, and the opacity applies to it as well.
    v.colour = withOpacity(static_cast<std::size_t>(i) < model.colours.size() ? model.colours[i] : 0xFFFFFFFFu,
                           options.opacity);
    return v;
  };
  // Corners made by clipping have no entry in screenPoints, so the point is projected here from
  // camera space.
  const auto toRaster = [&](const CameraClipVertex& v) {
    const common::PlanePoint s = projectCameraPoint(projection, v.point);
    return RasterVertex{s.x, s.y, v.u, v.v, v.colour, v.point.z};
  };
  const auto drawPiece = [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    if (rasterizeTriangle(surface, a, b, c, raster) <= 0) return;
    const double l = std::floor(std::min({a.x, b.x, c.x})), t = std::floor(std::min({a.y, b.y, c.y}));
    const double r = std::ceil(std::max({a.x, b.x, c.x})), bt = std::ceil(std::max({a.y, b.y, c.y}));
    // The box is held to one pixel beyond the canvas before the cast, because a clipped corner can
    // project so far out that it would not fit an int.
    layer.markDirty(
        QRect(QPoint(static_cast<int>(std::max(l, -1.0)), static_cast<int>(std::max(t, -1.0))),
              QPoint(static_cast<int>(std::min(r, width + 1)), static_cast<int>(std::min(bt, height + 1)))));
  };

  // The canvas path: clipped pieces go through triangle batches.
  const bool viaBatches = !options.depthTested && projection.rectilinear;
  const FrustumPlaneDistances planes = frustumPlaneDistances(projection, projection.viewport);
  // Made on the first clipped triangle: most models have none, and the batch
  // holds arrays for 60000 vertices.
  std::optional<FixedTriangleBatch> shared;
  const auto drawClipped = [&](const auto& fill) {
    if (options.batchClippedPieces) {
      if (!shared) shared.emplace(fixedBatchDrawingInto(layer, raster.texture));
      // The batch keeps a running count, so the difference around the fill is the number of pieces
      // this one triangle gave.
      const std::int64_t before = shared->triangleCount();
      fill(static_cast<TriangleSink&>(*shared));
      counts.clipped += shared->triangleCount() - before;
      return;
    }
    GrowableTriangleBatch batch;
    fill(static_cast<TriangleSink&>(batch));
    // A triangle clipped away entirely draws nothing and does not count as clipped.
    if (batch.empty()) return;
    ++counts.clipped;
    drawBatch(batch, layer, raster.texture);
  };
  const auto screenVertexOf = [&](int i) {
    const CameraClipVertex v = vertexOf(i);
    const common::PlanePoint& s = model.screenPoints[i];
    return ScreenClipVertex{s.x, s.y, v.u, v.v, v.colour};
  };

  for (int t : order) {
    // Every triangle is counted before any test, so the total includes those culled or off the
    // canvas.
    ++counts.triangles;
    const int i0 = t * 3, i1 = t * 3 + 1, i2 = t * 3 + 2;
    if (!keepsModelFace(model, t, camera[i0], camera[i1], camera[i2])) continue;
    const int shown = model.visible[i0] + model.visible[i1] + model.visible[i2];
    if (shown == 3) {
      const common::PlanePoint& a = model.screenPoints[i0];
      const common::PlanePoint& b = model.screenPoints[i1];
      const common::PlanePoint& c = model.screenPoints[i2];
      if (!projection.rectilinear) {
        // A triangle wrapped round behind the eye spans most of the disc.
        const double span = std::max({std::abs(a.x - b.x), std::abs(b.x - c.x), std::abs(a.x - c.x),
                                      std::abs(a.y - b.y), std::abs(b.y - c.y), std::abs(a.y - c.y)});
        if (span > projection.fisheyeScale * 1.5) continue;
      }
      // A triangle is skipped only when all its corners lie beyond the same side. On a canvas 1000
      // wide, x from 1161 to 1300 is skipped, while x from 900 to 5000 goes on.
      if (std::max({a.x, b.x, c.x}) < -kModelCanvasMargin || std::min({a.x, b.x, c.x}) > width + kModelCanvasMargin ||
          std::max({a.y, b.y, c.y}) < -kModelCanvasMargin || std::min({a.y, b.y, c.y}) > height + kModelCanvasMargin) {
        continue;
      }
      const bool beyondGuardBand =
          std::min({a.x, b.x, c.x}) < -kGuardBand || std::max({a.x, b.x, c.x}) > width + kGuardBand ||
          std::min({a.y, b.y, c.y}) < -kGuardBand || std::max({a.y, b.y, c.y}) > height + kGuardBand;
      if (viaBatches && beyondGuardBand) {
        // All three corners are already on the screen plane, so the clip works in two dimensions
        // and needs no near plane.
        const std::vector<ScreenClipVertex> corners{screenVertexOf(i0), screenVertexOf(i1), screenVertexOf(i2)};
        drawClipped([&](TriangleSink& sink) { clipToGuardBand(corners, projection.viewport, sink); });
        continue;
      }
      drawPiece(toRaster(vertexOf(i0)), toRaster(vertexOf(i1)), toRaster(vertexOf(i2)));
      continue;
    }
    // From here on at least one corner is not visible, so its stored screen point is unusable and
    // the triangle must be clipped in camera space or dropped.
    if (!projection.rectilinear || options.nearClip == NearPlaneClipKind::none) continue;
    if (shown == 0 && options.nearClip != NearPlaneClipKind::exact) continue;
    const CameraClipVertex a = vertexOf(i0), b = vertexOf(i1), c = vertexOf(i2);
    if (viaBatches && options.nearClip == NearPlaneClipKind::exact) {
      const auto polygon = clipPolygonToFrustum({a, b, c}, planes);
      if (!polygon) continue;
      drawClipped([&](TriangleSink& sink) {
        std::vector<double> vertices;
        std::vector<std::uint32_t> colours;
        for (const CameraClipVertex& v : *polygon) {
          appendPolygonVertex(vertices, colours, projectCameraPoint(projection, v.point), v.u, v.v, v.colour);
        }
        // The polygon is split into a fan around its first corner: five corners give the pairs
        // (1,2), (2,3) and (3,4), hence three triangles.
        for (std::size_t g = 1; g + 1 < polygon->size(); ++g) sink.addFanTriangle(vertices, colours, g, g + 1);
      });
      continue;
    }
    const std::vector<CameraClipVertex> polygon = options.nearClip == NearPlaneClipKind::exact
                                                      ? clipTriangleToNearPlane(a, b, c, projection.nearLimit)
                                                      : simpleClipTriangleToNearPlane(a, b, c, projection.nearLimit);
    if (polygon.size() < 3) continue;
    // A polygon of n corners makes n - 2 triangles. An exact cut with one corner behind the plane
    // leaves four corners and counts 2; with two corners behind it leaves three and counts 1.
    counts.clipped += static_cast<std::int64_t>(polygon.size()) - 2;
    const RasterVertex first = toRaster(polygon[0]);
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
      drawPiece(first, toRaster(polygon[i]), toRaster(polygon[i + 1]));
  }
  // Pieces still held in the batch reach the layer only through this flush.
  if (shared) shared->flush();
  return counts;
}

MeshDrawCounts rasterizeModelInstance(SoftwareRasterizer& rasterizer, const ViewProjection& projection,
                                      ModelInstance& model, bool edgesLayer, bool drawEdges, bool highlightEdges) {
  const bool edges = drawEdges && (highlightEdges || edgesLayer);
  // Edge flags are worked out when first asked for and stay on the model for later paints. Only
  // their number is compared, so they are kept as long as the vertex count stays the same.
  if (edges && model.edgeFlags.size() != static_cast<std::size_t>(model.vertexCount())) {
    model.edgeFlags = modelEdgeFlags(model.vertices);
  }
  ModelRasterInput input;
  input.vertices = model.vertices;
  input.colours = model.colours;
  input.screenPoints = model.screenPoints;
  input.inFront = model.visible;
  input.viewDepths = model.depths;
  if (edges) input.edgeFlags = model.edgeFlags;
  input.linePositions = model.linePositions;
  // Lit colours replace the plain ones only when there is one for each, so the two lists are never
  // mixed.
  input.lineColours =
      model.litLineColours.size() == model.lineColours.size() ? model.litLineColours : model.lineColours;
  // The callback gets a triangle's first vertex: 12 means face 4, whose nine coordinates start at
  // index 36.
  const auto culled = [&](int first) {
    const double* v = model.vertices.data() + static_cast<std::size_t>(first) * 3;
    return !keepsModelFace(model, first / 3, toCameraPoint(projection, v[0], v[1], v[2]),
                           toCameraPoint(projection, v[3], v[4], v[5]), toCameraPoint(projection, v[6], v[7], v[8]));
  };
  // The counts answered come from the triangles alone; line segments add nothing to them.
  const ModelRasterCounts counts = rasterizeModelTriangles(rasterizer, projection, input, culled, highlightEdges);
  rasterizeModelSegments(rasterizer, projection, input);
  MeshDrawCounts out;
  out.triangles = counts.triangles;
  out.clipped = counts.clipped;
  return out;
}

QRectF projectedModelBounds(const ModelInstance& version, const ViewProjection& projection) {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (int i = 0; i < version.vertexCount(); ++i) {
    const auto s = projectWorldPoint(projection, version.vertices[i * 3], version.vertices[i * 3 + 1],
                                     version.vertices[i * 3 + 2]);
    if (!s) continue;
    // One coordinate that is not finite voids the whole box, since min and max over it would give
    // a meaningless extent.
    if (!std::isfinite(s->x) || !std::isfinite(s->y)) return {};
    if (!any) {
      left = right = s->x;
      top = bottom = s->y;
      any = true;
    } else {
      left = std::min(left, s->x);
      right = std::max(right, s->x);
      top = std::min(top, s->y);
      bottom = std::max(bottom, s->y);
    }
  }
  return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

}  // namespace orvane::viewfinder
