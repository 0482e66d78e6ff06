// The shadow and model layers of the scene painter.
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "viewfinder/models/accurate_rasterizer.h"
#include "viewfinder/models/model_triangle_drawing.h"
#include "viewfinder/painter/core/gaussian_blur.h"
#include "viewfinder/painter/core/model_layer_rules.h"
#include "viewfinder/painter/terrain_scene_painter.h"
#include "viewfinder/scene/core/model_shadow_geometry.h"
#include "viewfinder/scene/core/near_plane_clip.h"

namespace orvane::viewfinder {

namespace {

constexpr int kMaxShadowPaths = 5000;
// Triangles that models drawn with a rasterizer of their own may use up together in one paint; the
// others are not charged.
constexpr std::int64_t kTriangleBudget = 18000;

// Each kind other than `model` follows the OSM buildings switch.
bool kindShown(const TerrainSceneInputs& in, BuildingSource kind) {
  return kind == BuildingSource::model ? in.showModels : in.showOsmBuildings;
}

// Appends the shadow triangle at corners[start … start + 8] to `path` as a
// closed polygon; false when nothing of it can be shown.
bool addShadowTriangleToPath(QPainterPath& path, const ViewProjection& projection, std::span<const float> corners,
                             std::size_t start = 0) {
  const std::optional<std::vector<common::PlanePoint>> outline = shadowTriangleOutline(projection, corners, start);
  if (!outline) return false;
  path.moveTo((*outline)[0].x, (*outline)[0].y);
  for (std::size_t i = 1; i < outline->size(); ++i) path.lineTo((*outline)[i].x, (*outline)[i].y);
  path.closeSubpath();
  return true;
}

// Whether the sphere lies wholly outside what a rectilinear camera shows,
// with the side planes moved 160 px outwards.
bool outsideFrustum(const ViewProjection& projection, const ModelBounds& bounds) {
  // In camera space the sphere is tested against the near limit and then the four side planes.
  // Dividing by `nx` or `ny` turns the offset into a true distance from the plane. With tanX = 1,
  // a centre at x = 30, z = 10 lies 20 / 1.41 = 14.1 outside: a radius of 10 is culled, one of 20
  // is kept.
  const CameraPoint c = toCameraPoint(projection, bounds.centre.east, bounds.centre.north, bounds.centre.up);
  const double r = bounds.radius;
  if (c.z + r < projection.nearLimit) return true;
  const double tanX = (projection.viewport.width / 2 + kModelCanvasMargin) / projection.focalScale;
  const double tanY = (projection.viewport.height / 2 + kModelCanvasMargin) / projection.focalScale;
  const double nx = std::sqrt(1 + tanX * tanX);
  const double ny = std::sqrt(1 + tanY * tanY);
  return (c.x - c.z * tanX) / nx > r || (-c.x - c.z * tanX) / nx > r || (c.y - c.z * tanY) / ny > r ||
         (-c.y - c.z * tanY) / ny > r;
}

// Only the part on the canvas counts, so a huge model mostly out of view costs a pixel budget
// little; bounds wholly outside give 0.
double clippedArea(const QRectF& bounds, QSizeF size) {
  const QRectF clipped = bounds.intersected(QRectF(QPointF(0, 0), size));
  return clipped.isValid() ? clipped.width() * clipped.height() : 0;
}

}  // namespace

// Casts shadows in one of two ways. Models with a base height on unflattened terrain use a
// prepared shadow mesh; the rest have each triangle projected onto the ground here. Only solid,
// fully opaque models of a shown kind cast any. The path limit covers both ways, and reaching it
// ends the layer, so models late in `in_.models` may go without a shadow.
void TerrainScenePainter::drawModelShadows(QPainter& canvas, QSizeF) {
  const SceneLighting& light = in_.lighting;
  if (!in_.showTerrain || in_.models.empty() || (!in_.showModels && !in_.showOsmBuildings) ||
      !shadowsVisible(light.shadowStrength, light.lightUp)) {
    return;
  }
  canvas.save();
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(QColor::fromRgbF(0, 0, 0, static_cast<float>(shadowAlpha(light.shadowStrength))));
  const ShadowGround ground = shadowGround();
  // Draws one path; false once the frame's paths are used up.
  const auto draw = [&](const QPainterPath& path) {
    canvas.drawPath(path);
    // The path that reaches the limit is still drawn; the false result only stops those after it.
    return ++shadowPathsDrawn_ < kMaxShadowPaths;
  };
  for (const auto& model : in_.models) {
    if (!model->solid || model->opacity < 1 || !kindShown(in_, model->kind)) continue;
    if (model->baseHeight && !in_.flattenTerrain) {
      // Draped over the terrain once per light and grid, one path per casting triangle.
      const std::shared_ptr<const ModelShadowMesh> mesh = buildModelShadowMesh(model, ground, light);
      // `groupEnds` holds exclusive ends: ends of 2 and 5 mean triangles 0 to 1 and 2 to 4. Each
      // triangle takes nine floats, so triangle 2 starts at index 18.
      std::int32_t first = 0;
      for (const std::int32_t end : mesh->groupEnds) {
        QPainterPath path;
        bool any = false;
        for (std::int32_t t = first; t < end; ++t) {
          // The call stands left of `||` on purpose: the other way round, triangles after the
          // first visible one would not be added to the path.
          any = addShadowTriangleToPath(path, projection_, mesh->triangles, static_cast<std::size_t>(t) * 9) || any;
        }
        first = end;
        if (any && !draw(path)) {
          // The early return has to undo the `save` above, or the pen and brush set here would
          // leak into later layers.
          canvas.restore();
          return;
        }
      }
      continue;
    }
    const std::vector<double>& v = model->vertices;
    for (int t = 0; t < model->triangleCount(); ++t) {
      const std::size_t k = static_cast<std::size_t>(t) * 3;
      // The highest corner decides: a triangle is skipped only when all three lie at or below the
      // minimum height, so a wall with its foot on the ground still casts.
      if (std::max({heightAboveGround(ground, v, k, model->baseHeight),
                    heightAboveGround(ground, v, k + 1, model->baseHeight),
                    heightAboveGround(ground, v, k + 2, model->baseHeight)}) <= kMinShadowCasterHeight) {
        continue;
      }
      std::array<float, 9> shadow;
      for (std::size_t j = 0; j < 3; ++j) {
        const ScenePoint p = shadowPointOf(ground, light, v, k + j, model->baseHeight);
        shadow[j * 3] = static_cast<float>(p.east);
        shadow[j * 3 + 1] = static_cast<float>(p.north);
        shadow[j * 3 + 2] = static_cast<float>(p.up);
      }
      QPainterPath path;
      if (!addShadowTriangleToPath(path, projection_, shadow)) continue;
      if (!draw(path)) {
        canvas.restore();
        return;
      }
    }
  }
  canvas.restore();
}

// Takes the models in the order of `sortedModels_`, culls them, projects them and sends each down
// one route: a rasterizer of its own, the shared depth-tested rasterizer, or plain triangle
// drawing. That order also decides which models cover others where no depth test applies. Without
// a drape image no model is drawn, not even one with its own texture.
void TerrainScenePainter::drawSceneModels(QPainter& canvas, QSizeF size) {
  if (!in_.drapeImage || in_.drapeImage->isNull() || in_.models.empty() || (!in_.showModels && !in_.showOsmBuildings)) {
    return;
  }
  const ViewProjection& projection = projection_;
  const ViewCameraPose& pose = in_.cameraPose;
  const ViewfinderBuildingRenderMode mode = in_.renderMode;
  const bool rectilinear = projection.rectilinear && !projection.sphere360;
  const bool bearingCull = bearingCullApplies(projection.sphere360, pose.pitch, pose.fieldOfView);
  const double width = size.width();
  const double height = size.height();
  const int rasterWidth = std::max(1, static_cast<int>(std::ceil(width)));
  const int rasterHeight = std::max(1, static_cast<int>(std::ceil(height)));

  // The holder has to live as long as `drape`, which may refer to its pixels.
  QImage drapeHolder;
  const RasterTexture drape = rasterTextureOf(*in_.drapeImage, drapeHolder);
  // One texture per model image, made on first use within this paint.
  std::map<qint64, std::pair<QImage, RasterTexture>> textures;
  // Models that share an image share one texture through its cache key. The returned pointer stays
  // valid while more are added, because a std::map does not move its entries.
  const auto textureOf = [&](const QImage& image) -> const RasterTexture* {
    auto it = textures.find(image.cacheKey());
    if (it == textures.end()) {
      it = textures.emplace(image.cacheKey(), std::pair<QImage, RasterTexture>{}).first;
      it->second.second = rasterTextureOf(image, it->second.first);
      if (it->second.first.isNull()) it->second.first = image;  // keeps the pixels alive
    }
    return &it->second.second;
  };

  // Set only for accurate clips with a rectilinear camera. Left empty, it switches the loop below
  // to the blur layers and the cheaper routes.
  std::optional<AccurateRasterizer> accurate;
  if (mode == ViewfinderBuildingRenderMode::accurateClips && rectilinear) {
    accurate.emplace(canvas, rasterBuffers_, width, height, projection);
  }
  const bool lowDetailAllowed = accurate && in_.showTerrain && !in_.flattenTerrain;
  const bool depthForAll = accurate || (rectilinear && mode == ViewfinderBuildingRenderMode::orderedClips);
  const bool useBlur = !accurate && depthOfFieldActive_;
  const bool nearClipping = !accurate && rectilinear && mode != ViewfinderBuildingRenderMode::simpleClips;
  std::int64_t triangleBudget = kTriangleBudget;
  // Both pixel budgets scale with the canvas: 1000 by 800 px allows 1,200,000 px of single
  // rasterizing and 800,000 px of lower-detail versions. A model past its budget is still drawn,
  // by another route or in full detail.
  double pixelBudget = 1.5 * width * height;
  double lowDetailBudget = width * height;
  bool occludersBuilt = false;

  // The open blur layer: models of one blur band are drawn into it and it is
  // blurred onto the canvas when the band changes.
  std::optional<int> band;
  QImage blurImage;
  std::optional<QPainter> blurPainter;
  int blurPad = 0;
  double blurSigma = 0;
  const auto target = [&]() -> QPainter& { return blurPainter ? *blurPainter : canvas; };
  // The painter must be ended before the pixels are blurred in place, and resetting it makes
  // `target` the canvas again. The stride is passed in pixels, hence the division by 4. Drawing at
  // minus the pad cancels the shift the layer was painted with. With no layer open this does
  // nothing.
  const auto closeBlur = [&] {
    if (!blurPainter) return;
    blurPainter->end();
    blurPainter.reset();
    gaussianBlurPixels(reinterpret_cast<std::uint32_t*>(blurImage.bits()), blurImage.width(), blurImage.height(),
                       static_cast<int>(blurImage.bytesPerLine() / 4), blurSigma);
    canvas.drawImage(QPointF(-blurPad, -blurPad), blurImage);
  };

  for (const auto& model : sortedModels_) {
    if (!kindShown(in_, model->kind)) continue;
    if (bearingCull && isCulledByBearing(pose.x, pose.y, pose.heading, model->bounds.centre.east,
                                         model->bounds.centre.north, model->bounds.radius)) {
      continue;
    }
    if (rectilinear && outsideFrustum(projection, model->bounds)) continue;

    if (useBlur) {
      const int modelBand = in_.depthOfField->blurBand(std::max(0.001, modelDistanceKm(*model, pose.x, pose.y)));
      // Only neighbours in the sorted order share a layer. When the band changes, the old layer is
      // put on the canvas first, so the next models are drawn over it.
      if (!band || *band != modelBand) {
        if (accurate) accurate->flush();
        closeBlur();
        band = modelBand;
        blurSigma = blurSigmaForBand(modelBand);
        if (blurSigma > 0) {
          // The pad leaves room for the blur to spread past the canvas edge: a sigma of 2 gives 7
          // px on each side. A band with sigma 0 opens no layer and draws straight onto the
          // canvas.
          blurPad = static_cast<int>(std::ceil(3 * blurSigma)) + 1;
          blurImage =
              QImage(rasterWidth + 2 * blurPad, rasterHeight + 2 * blurPad, QImage::Format_ARGB32_Premultiplied);
          blurImage.fill(Qt::transparent);
          blurPainter.emplace(&blurImage);
          blurPainter->translate(blurPad, blurPad);
        }
      }
    }
    ++modelsDrawn_;

    const bool translucent = model->translucent();
    const bool ownTexture = model->hasOwnTexture();
    const bool rasterCandidate =
        nearClipping && model->kind == BuildingSource::model && !ownTexture && !translucent && model->opacity >= 1;
    const bool depthWanted = depthForAll || rasterCandidate || translucent;
    QRectF bounds;
    // A hit copies the stored projection into the model, a miss computes and stores it; either way
    // the model holds its points for this camera before it is drawn. Whether depths are wanted is
    // part of the lookup.
    if (const ModelProjectionEntry* hit = in_.projectionCache->find(model, cameraRecord_, depthWanted)) {
      model->screenPoints = hit->screenPoints;
      model->visible = hit->visible;
      model->depths = hit->depths;
      bounds = hit->screenBounds;
    } else {
      bounds = projectModel(*model, projection, depthWanted);
      in_.projectionCache->store(model, cameraRecord_, depthWanted,
                                 {model->screenPoints, model->visible, model->depths, bounds});
    }

    const RasterTexture* texture = ownTexture ? textureOf(*model->texture) : &drape;
    const std::vector<double>* uv = ownTexture ? &model->textureCoordinates : &model->derivedTextureCoordinates;
    const double area = clippedArea(bounds, size);
    const QRectF clipped = bounds.intersected(QRectF(QPointF(0, 0), size));
    const double smallerSide = 0.25 * std::min(width, height);
    // A model earns its own rasterizer only if it is large on screen and within both budgets. On a
    // 1000 by 800 px canvas its visible part must be at least 200 px wide or high. Others fall
    // through to the triangle drawing below.
    if (rasterCandidate && model->triangleCount() <= triangleBudget &&
        (clipped.width() >= smallerSide || clipped.height() >= smallerSide) && area <= pixelBudget) {
      // A rasterizer of its own: the terrain does not hide it.
      AccurateRasterizer single(target(), rasterBuffers_, width, height, projection);
      const MeshDrawCounts counts = single.rasterize(*model, bounds, false, in_.showModelEdges);
      single.flush();
      modelTriangles_ += counts.triangles;
      clippedTriangles_ += counts.clipped;
      pixelBudget -= area;
      triangleBudget -= model->triangleCount();
      modelRoutes_.emplace_back(model.get(), ModelDrawRoute::singleRaster);
      continue;
    }

    if (!accurate || ownTexture || translucent || model->opacity < 1) {
      // Puts what the shared rasterizer has gathered on the canvas first, so this model is painted
      // over the earlier ones.
      if (accurate) accurate->flush();
      ModelDrawOptions options{texture, uv, NearPlaneClipKind::exact, false, false, model->opacity};
      ModelDrawRoute route;
      // Translucent models and ordered clips under a rectilinear camera need their triangles back
      // to front. Otherwise `model` kinds batch their clipped pieces, unless clips are simple, and
      // the rest go out as one index list, with exact near clipping only for a rectilinear camera
      // without simple clips.
      if (!rectilinear || (!translucent && mode != ViewfinderBuildingRenderMode::orderedClips)) {
        if (rectilinear && mode != ViewfinderBuildingRenderMode::simpleClips && model->kind == BuildingSource::model) {
          route = ModelDrawRoute::batchedClips;
          options.batchClippedPieces = true;
        } else {
          route = ModelDrawRoute::indexList;
          options.nearClip = (rectilinear && mode != ViewfinderBuildingRenderMode::simpleClips)
                                 ? NearPlaneClipKind::exact
                                 : NearPlaneClipKind::simple;
        }
      } else {
        route = ModelDrawRoute::backToFront;
        options.backToFront = true;
      }
      layer_.begin(rasterWidth, rasterHeight, false);
      const MeshDrawCounts counts = drawModelTriangles(layer_, projection, *model, options);
      layer_.flush(target());
      modelTriangles_ += counts.triangles;
      clippedTriangles_ += counts.clipped;
      modelRoutes_.emplace_back(model.get(), route);
      continue;
    }

    ModelInstance* drawn = model.get();
    QRectF drawnBounds = bounds;
    if (lowDetailAllowed && model->lowerDetail) {
      const QRectF versionBounds = projectedModelBounds(*model->lowerDetail, projection);
      const double versionArea = clippedArea(versionBounds, size);
      if (!versionBounds.isNull() && versionArea <= lowDetailBudget) {
        lowDetailBudget -= versionArea;
        projectModel(*model->lowerDetail, projection, true);
        drawn = model->lowerDetail.get();
        drawnBounds = versionBounds;
      }
    }
    // Done once, at the first model that reaches the shared rasterizer, so a paint without such a
    // model does not pay for it. It must come before that model is rasterized, or the terrain
    // could not hide it.
    if (!occludersBuilt) {
      // The base terrain and every detailed patch hide what lies behind them.
      MeshDrawInput base;
      base.positions = in_.baseMesh.positions;
      base.indices32 = in_.baseMesh.indices;
      if (in_.flattenTerrain) base.baseGroundHeight = in_.baseMesh.baseGroundHeight;
      if (in_.showTerrain) accurate->addOccluder(base);
      for (const auto& patch : in_.sectorPatches) {
        if (!in_.showTerrain) break;
        MeshDrawInput p;
        p.positions = patch->positions;
        p.indices16 = patch->indices;
        if (in_.flattenTerrain) p.baseGroundHeight = in_.baseMesh.baseGroundHeight;
        accurate->addOccluder(p);
      }
      occludersBuilt = true;
    }
    // The terrain may hide every model of the depth-tested drawing.
    const MeshDrawCounts counts = accurate->rasterize(*drawn, drawnBounds, true, in_.showModelEdges);
    modelTriangles_ += counts.triangles;
    clippedTriangles_ += counts.clipped;
    modelRoutes_.emplace_back(model.get(), ModelDrawRoute::accurateRaster);
  }
  // Puts the last models on the canvas: those still held by the shared rasterizer or by an open
  // blur layer.
  if (accurate) accurate->flush();
  closeBlur();
}

}  // namespace orvane::viewfinder
