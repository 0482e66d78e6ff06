#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "viewfinder/overlays/core/ar_overlay_plan.h"
#include "viewfinder/painter/terrain_scene_painter.h"
#include "viewfinder/panorama/core/panorama_scene_keys.h"
#include "viewfinder/panorama/core/panorama_scene_status.h"
#include "viewfinder/panorama/core/panorama_sphere_sampling.h"

namespace orvane::viewfinder {

// A rendered 360 x 180 degree panorama of the synthetic scene: two
// equirectangular layers (width twice the height), north at the left edge
// and at the right, the zenith at the top.
struct PanoramaSceneResult {
  std::shared_ptr<const QImage> skyImage;
  std::shared_ptr<const QImage> terrainImage;  // null for a sky-only page
  PanoramaSkyKey skyKey;
  PanoramaSceneKey sceneKey;
  base::DateTime renderedAt;  // the planning time
  double scale = 1;
  std::vector<PanoramaSampleDirection> samples;
  // Latitude of the place the panorama was rendered at, degrees.
  double latitude = 0;
  // The terrain's skyline read from the terrain layer: degrees of elevation
  // by whole degree of azimuth from north clockwise (360 values, -90 where
  // the layer is empty); none without a terrain layer.
  std::optional<std::vector<double>> skylineProfile;

  // A copy with a new sky for a new time, keeping the terrain and its key.
  PanoramaSceneResult withNewSky(std::shared_ptr<const QImage> newSky, base::DateTime time, PanoramaSkyKey key) const {
    PanoramaSceneResult copy = *this;
    copy.skyImage = std::move(newSky);
    copy.renderedAt = time;
    copy.skyKey = key;
    return copy;
  }
};

// What a panoramic render is made from: the page's scene as it renders it
// now (the pose is replaced for every sample), the sample view's size and
// the render scale, and, for a sky-only re-render, the panorama whose
// terrain it keeps.
struct PanoramaRenderRequest {
  TerrainSceneInputs scene;
  QSize sampleSize;
  double scale = 1;
  bool skyOnly = false;
  std::optional<PanoramaSceneResult> previous;
  PanoramaSkyKey skyKey;
  PanoramaSceneKey sceneKey;
  base::DateTime planningTime;
  // The sky overlay's drawings for the sky layer, as the page's overlay has
  // them, and the view it draws under (the page: its localisation and text
  // scale); the render ends with none when that view is gone.
  ArOverlayFlags skyOverlayFlags;
  QPointer<QWidget> skyHost;
  // Quarter turns (clockwise) of the page's view: each capture is taken as
  // the turned view shows it.
  int quarterTurns = 0;
};

// Renders a panorama off the UI thread. `cancelled` is asked between samples
// (a true answer ends the render with none); `progress` gets (done, total)
// on the UI thread after each sample. None also when the render failed.
using PanoramaSceneRenderer = std::function<QCoro::Task<std::optional<PanoramaSceneResult>>(
    PanoramaRenderRequest request, std::function<bool()> cancelled, std::function<void(int done, int total)> progress)>;

}  // namespace orvane::viewfinder
