#include "viewfinder/panorama/panorama_scene_render.h"

#include <QPainter>
#include <QScopeGuard>
#include <QTransform>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <numbers>
#include <string>

#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/models/model_projection_cache.h"
#include "viewfinder/overlays/ar_overlay_painter.h"
#include "viewfinder/painter/scene_render_snapshot.h"
#include "viewfinder/panorama/core/panorama_sample_warp.h"
#include "viewfinder/scene/core/panorama_sphere_maps.h"
#include "viewfinder/scene/core/terrain_horizon.h"
#include "viewfinder/scene/core/triangle_raster.h"
#include "viewfinder/sky/sky_painter.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

// The two layers being filled; only the worker of the current sample touches them.
struct PanoramaLayers {
  QImage sky;
  QImage terrain;
};

// The sky under the overlay's drawings, by elevation: the page's sky from the
// zenith down to the horizon, for the planning Sun.
void paintSkyBackdrop(QImage& layer) {
  QPainter p(&layer);
  SkyPainter::paintBackdrop(p, QRectF(layer.rect()), layer.height() / 2.0, planningSunAltitude());
}

void clearBackdrop(QPainter& p, QSize size) {
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

ViewCameraPose samplePose(const ViewCameraPose& eye, const SphereSampleDirection& direction) {
  ViewCameraPose pose = eye;
  pose.heading = direction.azimuth * kRadians;
  pose.pitch = direction.elevation * kRadians;
  pose.roll = 0;
  pose.fieldOfView = std::numbers::pi;
  pose.projection = ViewProjectionKind::fisheye;
  return pose;
}

// The sky overlay's projection of the same sample view.
LensProjectionState sampleSkyProjection(const SphereSampleDirection& direction, QSize view) {
  LensProjectionState state;
  state.projection = LensProjection::fisheyeEquidistant;
  state.verticalFov = 180;
  state.horizontalFov = 180.0 * view.width() / view.height();
  state.heading = direction.azimuth;
  state.altitude = direction.elevation;
  return state;
}

// A capture as the view turned by `quarterTurns` shows it.
QImage turnedCapture(QImage capture, int quarterTurns) {
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (turns != 0) capture = capture.transformed(QTransform().rotate(90.0 * turns));
  if (capture.format() != QImage::Format_ARGB32_Premultiplied) {
    capture = capture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return capture;
}

QImage captureSky(ArOverlayPainter& overlay, const SphereSampleDirection& direction, QSize view, double scale) {
  QImage capture(view * scale, QImage::Format_ARGB32_Premultiplied);
  capture.setDevicePixelRatio(scale);
  capture.fill(Qt::transparent);
  const LensProjectionState projection = sampleSkyProjection(direction, view);
  overlay.setViewProjection([projection](QSizeF) -> std::optional<LensProjectionState> { return projection; });
  QPainter p(&capture);
  overlay.paintArOverlay(p, QSizeF(view));
  return capture;
}

void warpInto(const WarpTriangles& mesh, const QImage& capture, QImage& layer) {
  const RasterTexture texture{reinterpret_cast<const std::uint32_t*>(capture.constBits()), capture.width(),
                              capture.height(), static_cast<int>(capture.bytesPerLine() / 4)};
  const RasterSurface surface{reinterpret_cast<std::uint32_t*>(layer.bits()), layer.width(), layer.height(),
                              static_cast<int>(layer.bytesPerLine() / 4), nullptr};
  RasterOptions options;
  options.texture = &texture;
  const auto vertex = [&](std::size_t i) {
    RasterVertex v;
    v.x = mesh.positions[i].x;
    v.y = mesh.positions[i].y;
    v.u = mesh.textures[i].x / capture.width();
    v.v = mesh.textures[i].y / capture.height();
    return v;
  };
  for (std::size_t i = 0; i + 2 < mesh.positions.size(); i += 3) {
    rasterizeTriangle(surface, vertex(i), vertex(i + 1), vertex(i + 2), options);
  }
}

// Every terrain vertex of the scene (east, north, up), for its skyline.
std::vector<double> terrainVertices(const TerrainSceneInputs& scene) {
  std::vector<double> positions = scene.baseMesh.positions;
  for (const TerrainPatchMesh& band : scene.bandPatches) {
    positions.insert(positions.end(), band.vertices.positions.begin(), band.vertices.positions.end());
  }
  for (const auto& patch : scene.sectorPatches) {
    positions.insert(positions.end(), patch->positions.begin(), patch->positions.end());
  }
  return positions;
}

}  // namespace

QCoro::Task<std::optional<PanoramaScene>> renderPanoramaScene(PanoramaRenderRequest request,
                                                              std::function<bool()> cancelled,
                                                              std::function<void(int done, int total)> progress) {
  const QSize view = request.sampleSize;
  if (view.isEmpty() || !(request.scale > 0)) {
    platform::logLine("panorama render: no sample view to render with");
    co_return std::nullopt;
  }
  if (!request.skyHost) {
    platform::logLine("panorama render: no view to draw the sky under");
    co_return std::nullopt;
  }
  // Beyond this scale only the captures would grow: the texture stops there.
  const double scale = std::min(request.scale, kMaxPanoramaTextureWidth / (2.0 * view.height()));
  const int textureWidth = panoramaTextureWidth(view.height(), scale);
  if (textureWidth < 2) {
    platform::logLine("panorama render: no sample view to render with");
    co_return std::nullopt;
  }
  const bool keepTerrain = request.skyOnly && request.previous && request.previous->terrain;
  const bool terrainLayer = !keepTerrain && !request.sceneKey.skyOnly;
  const std::vector<SphereSampleDirection> directions = sphereSampleDirections(view.width(), view.height());
  const int total = static_cast<int>(directions.size());
  const bool odd = request.quarterTurns % 2 != 0;
  const SampleCaptureFrame frame{odd ? double(view.height()) : double(view.width()),
                                 odd ? double(view.width()) : double(view.height()), request.quarterTurns, scale};
  // Caches of this render's own: the page's may be in use by its canvas's
  // render at the same time.
  request.scene.projectionCache = std::make_shared<ModelProjectionCache>();
  request.scene.terrainProjectionCache = std::make_shared<TerrainProjectionCache>();

  std::shared_ptr<const SphereSampleMaps> maps;
  auto layers = std::make_shared<PanoramaLayers>();
  try {
    maps = co_await platform::runInBackground([w = view.width(), h = view.height(), directions] {
      return std::make_shared<const SphereSampleMaps>(sphereSampleMaps(w, h, directions));
    });
    layers->sky = QImage(textureWidth, textureWidth / 2, QImage::Format_ARGB32_Premultiplied);
    paintSkyBackdrop(layers->sky);
    if (terrainLayer) {
      layers->terrain = QImage(textureWidth, textureWidth / 2, QImage::Format_ARGB32_Premultiplied);
      layers->terrain.fill(Qt::transparent);
    }
    if (layers->sky.isNull() || (terrainLayer && layers->terrain.isNull())) {
      platform::logLine("panorama render: no memory for the panorama layers");
      co_return std::nullopt;
    }
  } catch (const std::exception& error) {
    platform::logLine(std::string("panorama render failed: ") + error.what());
    co_return std::nullopt;
  }
  // The sky overlay draws the stars only once their catalogue is in memory;
  // without it the panorama's sky has none.
  if (!map::loadedSkyStars()) {
    try {
      co_await map::ensureSkyCatalogueLoaded();
    } catch (const std::exception& error) {
      platform::logLine(std::string("panorama render: the sky catalogue did not load: ") + error.what());
    }
  }

  // A hidden overlay of its own under the page, so the page's overlay keeps its view.
  const QPointer<ArOverlayPainter> skyOverlay = new ArOverlayPainter(request.skyHost.data());
  skyOverlay->hide();
  skyOverlay->setFlags(request.skyOverlayFlags);
  const auto dropSkyOverlay = qScopeGuard([skyOverlay] { delete skyOverlay.data(); });
  for (int i = 0; i < total; ++i) {
    if (cancelled && cancelled()) co_return std::nullopt;
    if (!skyOverlay) {
      platform::logLine("panorama render: the view went away");
      co_return std::nullopt;
    }
    const SphereSampleDirection& direction = directions[static_cast<std::size_t>(i)];
    const QImage sky = turnedCapture(captureSky(*skyOverlay, direction, view, scale), request.quarterTurns);
    std::shared_ptr<TerrainScenePainter> terrain;
    if (terrainLayer) {
      TerrainSceneInputs inputs = request.scene;
      inputs.cameraPose = samplePose(request.scene.cameraPose, direction);
      terrain = std::make_shared<TerrainScenePainter>(std::move(inputs));
    }
    auto sample = [layers, maps, i, sky, terrain, view, scale, frame]() -> std::string {
      const std::optional<WarpTriangles> mesh =
          buildSampleWarpMesh(*maps, i, layers->sky.height(), layers->sky.width(), frame);
      if (!mesh) return {};
      warpInto(*mesh, sky, layers->sky);
      if (!terrain) return {};
      SceneRenderSnapshot capture = renderSceneSnapshot(terrain, view, scale, &clearBackdrop);
      if (!capture.failure.empty()) return capture.failure;
      warpInto(*mesh, turnedCapture(std::move(capture.picture), frame.quarterTurns), layers->terrain);
      return {};
    };
    std::string failure;
    try {
      failure = co_await platform::runInBackground(std::move(sample));
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (!failure.empty()) {
      platform::logLine("panorama sample " + std::to_string(i + 1) + " failed: " + failure);
      co_return std::nullopt;
    }
    if (progress) progress(i + 1, total);
  }
  if (cancelled && cancelled()) co_return std::nullopt;

  auto sky = std::make_shared<const QImage>(std::move(layers->sky));
  if (keepTerrain) co_return request.previous->withNewSky(std::move(sky), request.planningTime, request.timeKey);
  PanoramaScene scene;
  scene.sky = std::move(sky);
  if (terrainLayer) scene.terrain = std::make_shared<const QImage>(std::move(layers->terrain));
  scene.timeKey = request.timeKey;
  scene.sceneKey = request.sceneKey;
  scene.renderedFor = request.planningTime;
  scene.scale = scale;
  scene.samples = directions;
  if (terrainLayer && request.scene.showTerrain) {
    const ViewCameraPose& eye = request.scene.cameraPose;
    auto skyline = [positions = terrainVertices(request.scene), eye] {
      const TerrainHorizon horizon = terrainHorizonOf(positions, eye.x, eye.y, eye.z);
      return std::vector<double>(horizon.altitude.begin(), horizon.altitude.end());
    };
    try {
      scene.horizon = co_await platform::runInBackground(std::move(skyline));
    } catch (const std::exception& error) {
      platform::logLine(std::string("panorama render failed: ") + error.what());
      co_return std::nullopt;
    }
  }
  co_return scene;
}

}  // namespace orvane::viewfinder
