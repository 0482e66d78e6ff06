#pragma once

#include <optional>
#include <utility>

#include "common/geo/panorama_canvas_projection.h"
#include "viewfinder/panorama/core/panorama_centre_rules.h"
#include "viewfinder/panorama/panorama_scene.h"

namespace orvane::viewfinder {

// The panorama simulation's part of the viewfinder page. The page's
// `panoramaMode` says whether the simulation is on.
struct PanoramaPageState {
  // The rendered result covers the view.
  bool resultShown = false;
  // The user opened a shot from the result (Back to Result is offered).
  bool openedFromResult = false;
  // The photo areas: shown, the selected row (1-based) and the hovered entry of that row.
  bool photoAreasShown = false;
  std::optional<int> selectedRow;
  std::optional<int> hoveredRow;
  // The user's canvas projection; none: automatic.
  std::optional<common::PanoramaCanvasProjection> canvasChoice;
  // The stereographic canvas's tilt, degrees within +-80.
  double canvasTilt = kDefaultCanvasTilt;
  // The shot the view is aimed through, 1-based.
  int selectedShot = 1;

  // The rendered panorama and its render: running (a sky-only one keeps the
  // terrain), its generation (a running render stops delivering once it
  // moved on), whether the last one failed, and its progress (done, total).
  std::optional<PanoramaSceneResult> scene;
  bool rendering = false;
  bool skyOnlyRerender = false;
  int renderGeneration = 0;
  bool lastRenderFailed = false;
  std::optional<std::pair<int, int>> progress;

  // The full-screen state last reported to the page's opener.
  std::optional<bool> reportedFullscreen;
};

}  // namespace orvane::viewfinder
