#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "viewfinder/page/core/viewfinder_background.h"
#include "viewfinder/painter/terrain_scene_painter.h"
#include "viewfinder/panorama/core/panorama_scene_status.h"
#include "viewfinder/panorama/core/panorama_sphere_sampling.h"

namespace orvane::viewfinder {

// The place and minute a panorama's sky was rendered for.
struct PanoramaTimeKey {
  std::int64_t minutesSinceEpoch = 0;
  double latitude = 0;
  double longitude = 0;
  bool operator==(const PanoramaTimeKey&) const = default;
};

// The scene a panorama's terrain was rendered from: a new mesh object, place,
// background or sky-only page makes a rendered panorama stale.
struct PanoramaSceneKey {
  double latitude = 0;
  double longitude = 0;
  const void* mesh = nullptr;
  ViewfinderBackground background = ViewfinderBackground::synthetic;
  bool skyOnly = false;
  bool operator==(const PanoramaSceneKey&) const = default;
};

// A rendered 360 x 180 degree panorama of the synthetic scene: two
// equirectangular layers (width twice the height), north at the left edge
// and at the right, the zenith at the top.
struct PanoramaScene {
  std::shared_ptr<const QImage> sky;
  std::shared_ptr<const QImage> terrain;  // null for a sky-only page
  PanoramaTimeKey timeKey;
  PanoramaSceneKey sceneKey;
  base::DateTime renderedFor;  // the planning time
  double scale = 1;
  std::vector<SphereSampleDirection> samples;
  // The terrain's horizon, degrees of elevation by equal azimuth steps from
  // north clockwise; empty when the page has no terrain.
  std::vector<double> horizon;

  // A copy with a new sky for a new time, keeping the terrain and its key.
  PanoramaScene withNewSky(std::shared_ptr<const QImage> newSky, base::DateTime time, PanoramaTimeKey key) const {
    PanoramaScene copy = *this;
    copy.sky = std::move(newSky);
    copy.renderedFor = time;
    copy.timeKey = key;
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
  std::optional<PanoramaScene> previous;
  PanoramaTimeKey timeKey;
  PanoramaSceneKey sceneKey;
  base::DateTime planningTime;
};

// Renders a panorama off the UI thread. `cancelled` is asked between samples
// (a true answer ends the render with none); `progress` gets (done, total)
// on the UI thread after each sample. None also when the render failed.
using PanoramaSceneRenderer = std::function<QCoro::Task<std::optional<PanoramaScene>>(
    PanoramaRenderRequest request, std::function<bool()> cancelled, std::function<void(int done, int total)> progress)>;

}  // namespace orvane::viewfinder
