/*
 * Renders the sphere as a series of 180 degree fisheye views and stitches them into a sky layer
 * and, unless it is kept or not wanted, a terrain layer. The coroutine captures the sky overlay
 * itself, then hands each sample to a worker that warps the sky, paints the terrain and warps that
 * too. Samples run strictly one after the other, because they share the canvases and the
 * projection caches. The backdrop and the skyline come last, as they need complete layers.
 * Cancellation, a vanished view or a failed sample ends the render with none.
 */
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
#include "viewfinder/panorama/panorama_scene_canvas.h"
#include "viewfinder/scene/core/panorama_sample_layout.h"
#include "viewfinder/sky/panorama_capture.h"
#include "viewfinder/sky/sky_painter.h"

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

// The sky under the overlay's drawings, by elevation: the page's sky from the
// zenith down to the horizon, for the planning Sun. The page paints it as its
// background, so the captures of its sky overlay come without it; it is laid
// under the stitched sky layer instead.
void paintSkyBackdropUnder(QImage& layer) {
  QPainter p(&layer);
  // DestinationOver fills in only behind what is already painted, so the overlay's drawings keep
  // their pixels and their soft edges blend into the sky.
  p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
  // Elevation falls evenly from the zenith at the top row to the nadir at the bottom, so the
  // horizon is at half the height: row 1024 of 2048.
  SkyPainter::paintBackdrop(p, QRectF(layer.rect()), layer.height() / 2.0, planningSunAltitude());
}

// Source mode writes the transparent pixels themselves; under SourceOver a transparent fill would
// change nothing and old pixels would remain. SourceOver is put back for the painting that
// follows.
void clearBackdrop(QPainter& p, QSize size) {
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Turns the page's eye towards one sample and keeps its other fields. Angles go from degrees to
// radians here, so azimuth 90 becomes about 1.571. It has to describe the same view as
// sampleSkyProjection, or terrain and sky would not line up in the panorama.
ViewCameraPose samplePose(const ViewCameraPose& eye, const PanoramaSampleDirection& direction) {
  ViewCameraPose pose = eye;
  pose.heading = direction.azimuth * kRadians;
  pose.pitch = direction.elevation * kRadians;
  pose.roll = 0;
  pose.fieldOfView = std::numbers::pi;
  pose.projection = ViewProjectionKind::fisheye;
  return pose;
}

// The sky overlay's projection of the same sample view.
LensProjectionState sampleSkyProjection(const PanoramaSampleDirection& direction, QSize view) {
  LensProjectionState state;
  state.projection = LensProjection::fisheyeEquidistant;
  state.verticalFov = 180;
  // An equidistant fisheye has the same degrees per pixel along both axes, so the width follows
  // from the height's 180 degrees: a 1200 x 800 view spans 270 degrees across, 0.225 per pixel
  // either way.
  state.horizontalFov = 180.0 * view.width() / view.height();
  state.heading = direction.azimuth;
  state.altitude = direction.elevation;
  return state;
}

// A capture as the view turned by `quarterTurns` shows it.
QImage turnedCapture(QImage capture, int quarterTurns) {
  // The remainder keeps its sign in C++, so 4 is added before the second one: -1 becomes 3, a turn
  // of 270 degrees clockwise.
  const int turns = ((quarterTurns % 4) + 4) % 4;
  if (turns != 0) capture = capture.transformed(QTransform().rotate(90.0 * turns));
  // Rotating may change the pixel format. A null capture stays null here and is reported by
  // compositePanoramaSample.
  if (capture.format() != QImage::Format_ARGB32_Premultiplied) {
    capture = capture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return capture;
}

QImage captureSky(ArOverlayPainter& overlay, const PanoramaSampleDirection& direction, QSize view, double scale) {
  // The image has view x scale pixels, and the device pixel ratio lets the overlay go on drawing
  // in view units: 800 x 600 at scale 2 is painted as 800 x 600 into 1600 x 1200 pixels.
  QImage capture(view * scale, QImage::Format_ARGB32_Premultiplied);
  capture.setDevicePixelRatio(scale);
  // A new QImage holds undefined pixels, and whatever the overlay leaves bare must be transparent
  // for the backdrop to show through later.
  capture.fill(Qt::transparent);
  const LensProjectionState projection = sampleSkyProjection(direction, view);
  overlay.setViewProjection([projection](QSizeF) -> std::optional<LensProjectionState> { return projection; });
  // Held only while the capture paints: the page's own sky view goes on
  // showing its labels between the samples.
  setPanoramaCaptureInProgress(true);
  // The guard clears the flag even if painting throws. Nothing in this function suspends, so the
  // page's own view cannot paint on the UI thread while the flag is set.
  const auto capturing = qScopeGuard([] { setPanoramaCaptureInProgress(false); });
  QPainter p(&capture);
  overlay.paintArOverlay(p, QSizeF(view));
  // The painter has to let go of the image before it is returned.
  p.end();
  return capture;
}

void logRenderFailure(const std::string& error) { platform::logLine("panorama scene render failed: " + error); }

}  // namespace

QCoro::Task<std::optional<PanoramaSceneResult>> renderPanoramaScene(PanoramaRenderRequest request,
                                                                    std::function<bool()> cancelled,
                                                                    std::function<void(int done, int total)> progress) {
  const QSize view = request.sampleSize;
  // Written as a negated comparison so that a NaN scale is turned down as well.
  if (view.isEmpty() || !(request.scale > 0)) {
    platform::logLine("panorama render: no sample view to render with");
    co_return std::nullopt;
  }
  if (!request.skyHost) {
    platform::logLine("panorama render: no view to draw the sky under");
    co_return std::nullopt;
  }
  // Beyond this scale only the captures would grow: the canvas stops there.
  const double scale = std::min(request.scale, kMaxPanoramaTextureWidth / (2.0 * view.height()));
  // The view's height covers 180 degrees, so the full circle takes twice as many pixels. At height
  // 1000 the scale is capped at 4096 / 2000 = 2.048, even if 3 was asked for.
  const int canvasWidth = panoramaWidthFor(view.height(), scale);
  if (canvasWidth < 2) {
    platform::logLine("panorama render: no sample view to render with");
    co_return std::nullopt;
  }
  // A sky-only request without an earlier terrain layer has nothing to keep, so terrain is then
  // rendered as well unless the scene key itself is sky-only.
  const bool keepTerrain = request.skyOnly && request.previous && request.previous->terrainImage;
  const bool terrainLayer = !keepTerrain && !request.sceneKey.skyOnly;
  const std::vector<PanoramaSampleDirection> directions = planPanoramaSamples(view.width(), view.height());
  const int total = static_cast<int>(directions.size());
  // Comparing with 0 rather than 1 also covers negative turns, where -1 % 2 is -1. An odd turn
  // swaps the sides: an 800 x 600 view gives a capture of 600 x 800.
  const bool odd = request.quarterTurns % 2 != 0;
  const SampleCaptureFrame frame{odd ? double(view.height()) : double(view.width()),
                                 odd ? double(view.width()) : double(view.height()), request.quarterTurns, scale};
  // Caches of this render's own: the page's may be in use by its canvas's
  // render at the same time.
  request.scene.projectionCache = std::make_shared<ModelProjectionCache>();
  request.scene.terrainProjectionCache = std::make_shared<TerrainProjectionCache>();

  std::shared_ptr<PanoramaSceneCanvas> skyCanvas;
  std::shared_ptr<PanoramaSceneCanvas> terrainCanvas;
  // Whatever the render ends with, the canvases let go of what they still hold.
  const auto releaseCanvases = qScopeGuard([&skyCanvas, &terrainCanvas] {
    // An early end can come before the canvases are made, so either pointer may still be null.
    if (skyCanvas) skyCanvas->releaseImage();
    if (terrainCanvas) terrainCanvas->releaseImage();
  });
  try {
    // Both canvases share one layout, so a given cell is taken from the same sample in the sky and
    // in the terrain.
    const std::shared_ptr<const PanoramaSampleLayout> layout =
        co_await platform::runInBackground([w = view.width(), h = view.height(), directions] {
          return std::make_shared<const PanoramaSampleLayout>(buildPanoramaSampleLayout(w, h, directions));
        });
    skyCanvas = std::make_shared<PanoramaSceneCanvas>(layout, canvasWidth);
    if (terrainLayer) terrainCanvas = std::make_shared<PanoramaSceneCanvas>(layout, canvasWidth);
  } catch (const std::exception& error) {
    logRenderFailure(error.what());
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
  // The overlay is a child of the host widget and dies with it. The QPointer is null by then, and
  // deleting null does nothing.
  const auto dropSkyOverlay = qScopeGuard([skyOverlay] { delete skyOverlay.data(); });
  for (int i = 0; i < total; ++i) {
    if (cancelled && cancelled()) co_return std::nullopt;
    // The host may have been destroyed while the previous sample was awaited, so this is asked
    // again before each capture.
    if (!skyOverlay) {
      platform::logLine("panorama render: the view went away");
      co_return std::nullopt;
    }
    const PanoramaSampleDirection& direction = directions[static_cast<std::size_t>(i)];
    QImage sky = turnedCapture(captureSky(*skyOverlay, direction, view, scale), request.quarterTurns);
    std::shared_ptr<TerrainScenePainter> terrain;
    if (terrainCanvas) {
      TerrainSceneInputs inputs = request.scene;
      inputs.cameraPose = samplePose(request.scene.cameraPose, direction);
      terrain = std::make_shared<TerrainScenePainter>(std::move(inputs));
    }
    // The worker's job holds its own references to the canvases and owns the sky capture. Without
    // a terrain painter it stops after the sky.
    auto sample = [skyCanvas, terrainCanvas, i, sky = std::move(sky), terrain, view, scale, frame]() mutable {
      skyCanvas->compositePanoramaSample(i, std::move(sky), frame);
      if (!terrain) return;
      SceneRenderSnapshot capture = renderSceneSnapshot(std::move(terrain), view, scale, &clearBackdrop);
      if (!capture.failure.empty()) {
        throw PanoramaCompositeError("panorama sample " + std::to_string(i + 1) + ": " + capture.failure);
      }
      terrainCanvas->compositePanoramaSample(i, turnedCapture(std::move(capture.picture), frame.quarterTurns), frame);
    };
    try {
      // Waiting here keeps the UI thread free and lets no second worker touch the canvases. An
      // exception from the job ends the whole render, as a panorama with a missing sample is of no
      // use.
      co_await platform::runInBackground(std::move(sample));
    } catch (const std::exception& error) {
      logRenderFailure(error.what());
      co_return std::nullopt;
    }
    if (progress) progress(i + 1, total);
  }
  if (cancelled && cancelled()) co_return std::nullopt;

  std::optional<QImage> skyImage = skyCanvas->takeImage();
  if (!skyImage) co_return std::nullopt;
  // This waits for the last sample because the captures are drawn source-over and must meet
  // transparent cells.
  paintSkyBackdropUnder(*skyImage);
  auto sky = std::make_shared<const QImage>(std::move(*skyImage));
  // The earlier scene key, scale, samples, latitude and skyline stay with the terrain they
  // describe; only the sky, its key and the time are new.
  if (keepTerrain) co_return request.previous->withNewSky(std::move(sky), request.planningTime, request.skyKey);
  PanoramaSceneResult result;
  result.skyImage = std::move(sky);
  result.skyKey = request.skyKey;
  result.sceneKey = request.sceneKey;
  result.renderedAt = request.planningTime;
  result.latitude = request.sceneKey.latitude;
  result.scale = scale;
  result.samples = directions;
  std::optional<QImage> terrainImage = terrainCanvas ? terrainCanvas->takeImage() : std::nullopt;
  if (terrainImage) {
    auto terrain = std::make_shared<const QImage>(std::move(*terrainImage));
    try {
      // The scan of the whole layer runs on a worker, which shares ownership of the image.
      result.skylineProfile = co_await platform::runInBackground([terrain] { return extractSkylineProfile(*terrain); });
    } catch (const std::exception& error) {
      logRenderFailure(error.what());
      co_return std::nullopt;
    }
    result.terrainImage = std::move(terrain);
  }
  co_return std::move(result);
}

}  // namespace orvane::viewfinder
