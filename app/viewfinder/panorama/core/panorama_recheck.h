#pragma once

#include "viewfinder/panorama/core/panorama_scene_status.h"

namespace orvane::viewfinder {

// What the page's panorama view shows now.
struct PanoramaViewShown {
  bool panoramaMode = false;
  bool resultShown = false;
  bool fullScreen = false;
};

// Whether a recheck is scheduled at all: only while the rendered result is
// shown in the panorama mode outside the full-screen mode.
bool shouldSchedulePanoramaRecheck(const PanoramaViewShown& shown);

// What the recheck timer reads when it fires.
struct PanoramaRecheckInputs {
  bool mounted = false;
  PanoramaViewShown shown;
  bool rendering = false;
  PanoramaSceneStatus status = PanoramaSceneStatus::none;
  bool panoramaHeld = false;
  // Whether the held panorama has a terrain layer to keep.
  bool panoramaHasTerrain = false;
  // Whether the held panorama's time key differs from the current one.
  bool skyKeyChanged = false;
};

enum class PanoramaRecheck { nothing, fullRender, skyOnlyRender };

// A full render for a stale or missing panorama; a sky-only one when only the
// minute or place of the sky moved (a full one when there is no terrain to
// keep); nothing while rendering, off the synthetic background or when the
// view is not shown.
PanoramaRecheck panoramaRecheckAction(const PanoramaRecheckInputs& inputs);

}  // namespace orvane::viewfinder
