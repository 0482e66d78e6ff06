/*
 * Paints one frame of the viewfinder scene from inputs fixed at construction. The constructor does
 * the work that does not depend on the canvas: it orders models and patches and converts the patch
 * arrays. paintTerrainScene wraps renderTerrainScene in a trace and publishes the frame it kept,
 * while renderTerrainScene guards the canvas state and the tallies around paintBody, which runs
 * the passes in order. The terrain meshes meet in drawTerrainMeshAt, which draws into a shared
 * raster layer that must begin before them and be flushed before anything goes on top.
 */
#include "viewfinder/painter/terrain_scene_painter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <vector>

#include "common/settings/display_settings.h"
#include "platform/core/timeline_trace.h"
#include "viewfinder/painter/core/depth_of_field_blur.h"
#include "viewfinder/painter/core/gaussian_blur.h"
#include "viewfinder/painter/core/model_layer_rules.h"
#include "viewfinder/painter/core/terrain_band_order.h"
#include "viewfinder/painter/core/terrain_blur_bands.h"
#include "viewfinder/painter/viewfinder_render_stats_slot.h"
#include "viewfinder/scene/ground_placeholder_image.h"
#include "viewfinder/scene/scene_polyline_drawing.h"
#include "viewfinder/scene/terrain_mesh_drawing.h"

namespace orvane::viewfinder {

// The layers are taken from in_, because inputs has been moved from by then. layer_ and
// rasterBuffers_ refer into layers_, so layers_ has to be declared before them and kept as long as
// the painter.
TerrainScenePainter::TerrainScenePainter(TerrainSceneInputs inputs)
    : in_(std::move(inputs)),
      usUnits_(common::DisplaySettings::instance().unitSystem() == common::UnitSystem::us),
      layers_(in_.rasterLayers ? in_.rasterLayers : std::make_shared<SceneRasterLayers>()),
      layer_(layers_->terrain),
      rasterBuffers_(layers_->raster) {
  if (!in_.projectionCache) in_.projectionCache = std::make_shared<ModelProjectionCache>();
  if (!in_.terrainProjectionCache) in_.terrainProjectionCache = std::make_shared<TerrainProjectionCache>();
  // Sorted once per painter, far to near, not per paint.
  const double eyeEast = in_.cameraPose.x;
  const double eyeNorth = in_.cameraPose.y;
  sortedModels_ = in_.models;
  // The sort is stable, so models equally far from the camera keep their input order; distances of
  // 3, 8 and 5 km become 8, 5 and 3.
  if (sortedModels_.size() > 1) {
    std::stable_sort(sortedModels_.begin(), sortedModels_.end(), [&](const auto& a, const auto& b) {
      return modelDistanceKm(*a, eyeEast, eyeNorth) > modelDistanceKm(*b, eyeEast, eyeNorth);
    });
  }
  std::vector<BandPatchExtent> extents;
  for (const TerrainPatchMesh& mesh : in_.bandPatches) extents.push_back(patchExtentOf(mesh));
  for (const std::size_t index : terrainBandDrawOrder(extents)) {
    const TerrainVertexArrays& v = in_.bandPatches[index].vertices;
    PatchMeshDraw draw{.index = index,
                       .positions = {v.positions.begin(), v.positions.end()},
                       .azimuths = {v.azimuths.begin(), v.azimuths.end()}};
    const auto& imagery = in_.bandPatches[index].imagery;
    if (imagery && !imagery->image.isNull()) {
      // Texture coordinates arrive in image pixels as x, y pairs and are scaled to 0..1: x 256 on
      // an image 1024 wide becomes 0.25. Without imagery the list stays empty, which
      // drawPatchMeshes takes as the sign to use bare ground.
      const double width = imagery->image.width(), height = imagery->image.height();
      draw.imageryCoordinates.resize(v.textureCoords.size());
      for (std::size_t i = 0; i + 1 < v.textureCoords.size(); i += 2) {
        draw.imageryCoordinates[i] = v.textureCoords[i] / width;
        draw.imageryCoordinates[i + 1] = v.textureCoords[i + 1] / height;
      }
    }
    patchMeshOrder_.push_back(std::move(draw));
  }
  sortedPatches_ = sectorPatchesFarFirst(in_.sectorPatches);
  // The zero list needs two numbers per vertex of the largest patch of either kind, as the spans
  // cut from it later are not range-checked. With patches of 400 and 900 vertices it holds 1800
  // zeros.
  int largest = 0;
  for (const TerrainPatchMesh& mesh : in_.bandPatches) largest = std::max(largest, mesh.vertices.vertexCount);
  for (const auto& patch : sortedPatches_) largest = std::max(largest, patch->vertexCount);
  zeroCoordinates_.assign(2 * static_cast<std::size_t>(largest), 0.0);
}

void TerrainScenePainter::paintTerrainScene(QPainter& canvas, QSizeF size) {
  std::exception_ptr failure;
  try {
    platform::TimelineTrace::instance().traceSync(
        "viewfinder_terrain_paint",
        {{"vertices", in_.baseMesh.vertexCount},
         {"patches", static_cast<std::int64_t>(in_.sectorPatches.size())},
         {"buildings", static_cast<std::int64_t>(in_.models.size())},
         {"tracks", static_cast<std::int64_t>(in_.widePolylines.size() + in_.modelLabels.size())}},
        [&] { renderTerrainScene(canvas, size); });
  } catch (...) {
    // Passed on below, once the frame is recorded.
    failure = std::current_exception();
  }
  // The render stores lastFrame_ before it rethrows, so a paint that failed in a layer still has
  // its own numbers to publish.
  publishViewfinderRenderStats(lastFrame_.elapsedMicros, lastFrame_.counters);
  if (failure) std::rethrow_exception(failure);
}

TerrainSceneFrame TerrainScenePainter::renderTerrainScene(QPainter& canvas, QSizeF size) {
  const auto started = std::chrono::steady_clock::now();
  canvas.save();
  projection_ = buildViewProjection(in_.cameraPose, {size.width(), size.height()});
  clipToProjection(canvas, projection_);
  modelsDrawn_ = 0;
  modelTriangles_ = 0;
  clippedTriangles_ = 0;
  terrainCounts_ = {};
  std::exception_ptr failure;
  try {
    paintBody(canvas, size);
  } catch (...) {
    // Passed on below, once the canvas is restored and the frame kept.
    failure = std::current_exception();
  }
  canvas.restore();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
  lastFrame_ = {elapsed, {static_cast<int>(in_.models.size()), modelsDrawn_, modelTriangles_, clippedTriangles_}};
  if (failure) std::rethrow_exception(failure);
  return lastFrame_;
}

void TerrainScenePainter::paintBody(QPainter& canvas, QSizeF size) {
  depthOfFieldActive_ = false;
  if (in_.depthOfField) {
    in_.depthOfField->sizeForCanvas(size.width(), size.height());
    depthOfFieldActive_ = in_.depthOfField->blurActive();
  }
  projection_ = buildViewProjection(in_.cameraPose, {size.width(), size.height()});
  const ViewCameraPose& pose = in_.cameraPose;
  cameraRecord_ = {pose.x,
                   pose.y,
                   pose.z,
                   pose.heading,
                   pose.pitch,
                   pose.roll,
                   pose.fieldOfView,
                   pose.rectilinearZoom,
                   static_cast<int>(pose.projection),
                   size.width(),
                   size.height()};
  modelRoutes_.clear();
  shadowPathsDrawn_ = 0;

  layer_.begin(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())), false);
  drawPatchMeshes(canvas, size);
  drawTerrain(canvas, size);
  // Terrain still waiting in the layer has to reach the canvas here, or the shadows, tracks and
  // models drawn next would end up beneath it.
  layer_.flush(canvas);
  if (afterTerrainForTesting) afterTerrainForTesting();

  drawModelShadows(canvas, size);
  drawScenePolylines(canvas, projection_, in_.widePolylines, 2.5);
  drawScenePolylines(canvas, projection_, in_.thinPolylines, 2);
  drawSceneModels(canvas, size);
  drawModelLabels(canvas, size);
  drawScenePinDot(canvas, size);

  // One list goes through both label passes, peaks first, so that markers can be kept clear of the
  // peak labels.
  std::vector<LabelFootprint> footprints;
  hitRegions_.clear();
  drawPeakLabels(canvas, size, footprints);
  drawMarkerLabels(canvas, size, footprints);
}

void TerrainScenePainter::drawPatchMeshes(QPainter& canvas, QSizeF size) {
  if (!in_.showTerrain) return;
  for (const PatchMeshDraw& draw : patchMeshOrder_) {
    const TerrainPatchMesh& patch = in_.bandPatches[draw.index];
    MeshDrawInput mesh;
    mesh.positions = draw.positions;
    mesh.indices16 = patch.vertices.indices;
    mesh.colours = patch.vertices.colours;
    mesh.azimuths = draw.azimuths;
    // Coordinates exist only where the constructor found a non-null image, so the patch's imagery
    // needs no null check here.
    if (in_.useSatelliteImagery && !draw.imageryCoordinates.empty()) {
      mesh.texture = &patch.imagery->image;
      mesh.textureCoordinates = draw.imageryCoordinates;
    } else {
      // Without its imagery a mesh shows the bare ground under its shading.
      mesh.texture = &groundPlaceholderImage();
      mesh.textureCoordinates = std::span<const double>(zeroCoordinates_).first(2 * patch.vertices.vertexCount);
    }
    if (in_.flattenTerrain) mesh.baseGroundHeight = in_.baseMesh.baseGroundHeight;
    drawTerrainMeshAt(canvas, size, mesh);
  }
}

void TerrainScenePainter::drawTerrain(QPainter& canvas, QSizeF size) {
  if (!in_.showTerrain) return;
  const bool hasDrape = in_.drapeImage && !in_.drapeImage->isNull();
  const TerrainMesh& base = in_.baseMesh;
  MeshDrawInput mesh;
  mesh.positions = base.positions;
  mesh.azimuths = base.azimuths;
  mesh.indices32 = base.indices;
  mesh.colours = base.colours;
  // The mesh's own image is used with satellite imagery on, or when there is no drape. The drape
  // is thus dereferenced only when hasDrape is true.
  const bool ownImage = in_.useSatelliteImagery || !hasDrape;
  // Coordinates made for the mesh's own image go with that image only; without them, or with the
  // drape, the general ones serve.
  mesh.textureCoordinates =
      ownImage && !base.imageTextureCoordinates.empty() ? base.imageTextureCoordinates : base.textureCoordinates;
  mesh.texture = ownImage ? &base.image : &*in_.drapeImage;
  if (in_.flattenTerrain) mesh.baseGroundHeight = base.baseGroundHeight;
  drawTerrainMeshAt(canvas, size, mesh);

  // Each sector patch over the base mesh, far first: its own imagery, or its
  // shading over the bare ground while imagery is off.
  for (const auto& patch : sortedPatches_) {
    MeshDrawInput p;
    p.positions = patch->positions;
    p.azimuths = patch->azimuths;
    p.indices16 = patch->indices;
    p.colours = patch->colours;
    if (in_.useSatelliteImagery && !patch->imagery.image.isNull()) {
      p.texture = &patch->imagery.image;
      p.textureCoordinates = patch->textureCoords;
    } else {
      // As the patch meshes: its shading over the bare ground, so that it
      // meets the meshes around it without a seam.
      p.texture = &groundPlaceholderImage();
      p.textureCoordinates = std::span<const double>(zeroCoordinates_).first(2 * patch->vertexCount);
    }
    if (in_.flattenTerrain) p.baseGroundHeight = base.baseGroundHeight;
    drawTerrainMeshAt(canvas, size, p);
  }
}

// Without blur the whole mesh goes into layer_ in one call. With blur its triangles are split by
// depth into bands, and layer_ is flushed before each blurred one, so that sharp and blurred parts
// land on the canvas in band order.
void TerrainScenePainter::drawTerrainMeshAt(QPainter& canvas, QSizeF size, const MeshDrawInput& mesh) {
  const auto add = [this](const MeshDrawCounts& counts) {
    terrainCounts_.triangles += counts.triangles;
    terrainCounts_.clipped += counts.clipped;
  };
  const bool blurred = depthOfFieldActive_ && in_.depthOfField;
  const auto projected = projectTerrainMesh(projection_, mesh, blurred, *in_.terrainProjectionCache);
  const auto drawInto = [&](SceneRasterLayer& layer, auto indices) {
    add(drawProjectedTriangles(layer, projection_, mesh, *projected, indices));
  };
  if (!blurred) {
    // The base mesh fills the 32-bit index list and the patches the 16-bit one; an empty 32-bit
    // list selects the other.
    if (mesh.indices32.empty()) {
      drawInto(layer_, mesh.indices16);
    } else {
      drawInto(layer_, mesh.indices32);
    }
    return;
  }
  const DepthOfFieldModel& blur = *in_.depthOfField;
  const BlurBandOf bandOf = [&blur](double km) { return blur.blurBand(km); };
  const TerrainBlurBands bands =
      mesh.indices32.empty()
          ? sortTrianglesIntoBlurBands(mesh.indices16, projected->visible, projected->depths, bandOf)
          : sortTrianglesIntoBlurBands(mesh.indices32, projected->visible, projected->depths, bandOf);
  const int width = std::max(1, static_cast<int>(std::ceil(size.width())));
  const int height = std::max(1, static_cast<int>(std::ceil(size.height())));
  for (const int band : blurLevelOrder()) {
    if (bands[band].empty()) continue;
    const std::span<const std::uint32_t> triangles = bands[band];
    const double sigma = blurSigmaForBand(band);
    // A band with no blur joins layer_ and waits there for the next blurred band or for
    // paintBody's flush.
    if (sigma <= 0) {
      drawInto(layer_, triangles);
      continue;
    }
    // What lies behind this band reaches the canvas before it.
    layer_.flush(canvas);
    terrainBandLayer_.begin(width, height, false);
    drawInto(terrainBandLayer_, triangles);
    const QRect drawn = terrainBandLayer_.dirtyRegion();
    if (drawn.isEmpty()) continue;
    // QRect's right and bottom are the last pixels inside, so one is added to get exclusive edges:
    // columns 10 to 19 are passed as 10 and 20.
    const auto box = blurLayerBox(drawn.left(), drawn.top(), drawn.right() + 1, drawn.bottom() + 1, sigma, size.width(),
                                  size.height());
    if (!box) {
      // With no box to blur in, the band goes to the canvas sharp instead of being lost.
      terrainBandLayer_.flush(canvas);
      continue;
    }
    QImage blurredBand(box->right - box->left, box->bottom - box->top, QImage::Format_ARGB32_Premultiplied);
    blurredBand.fill(Qt::transparent);
    QPainter onto(&blurredBand);
    // Shifts canvas positions into the box: with a left edge of 40, canvas column 52 lands in
    // column 12.
    onto.translate(-box->left, -box->top);
    terrainBandLayer_.flush(onto);
    onto.end();
    // The stride is passed in pixels of four bytes, so 400 bytes per line become 100.
    gaussianBlurPixels(reinterpret_cast<std::uint32_t*>(blurredBand.bits()), blurredBand.width(), blurredBand.height(),
                       static_cast<int>(blurredBand.bytesPerLine() / 4), sigma);
    canvas.drawImage(QPoint(box->left, box->top), blurredBand);
  }
}

ShadowGround TerrainScenePainter::shadowGround() const {
  const TerrainMesh& base = in_.baseMesh;
  // Without a positive longitude scale the latitude scale of 111320 metres per degree is used,
  // which also keeps the division below from meeting zero.
  const double perDegree = base.metresPerDegreeLongitude > 0 ? base.metresPerDegreeLongitude : 111320;
  ShadowGround ground{.flattenTerrain = in_.flattenTerrain,
                      .cameraElevation = base.baseGroundHeight,
                      .elevationGrid = base.elevationGrid};
  if (base.heightSampler) {
    ground.terrainHeightAt = [&base, perDegree](double east, double north) {
      // Offsets in metres from the mesh origin become degrees: 1113.2 m north adds 0.01 degrees of
      // latitude. Where the sampler has no height, the base ground height stands in.
      const auto h = base.heightSampler(base.originLatitude + north / 111320, base.originLongitude + east / perDegree);
      return h ? *h : base.baseGroundHeight;
    };
  }
  return ground;
}

}  // namespace orvane::viewfinder
