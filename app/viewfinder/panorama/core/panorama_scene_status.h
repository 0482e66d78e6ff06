#pragma once

namespace orvane::viewfinder {

// Where the page's rendered panorama stands.
enum class PanoramaSceneStatus { unsupported, rendering, ready, stale, none, failed };

// What the status is read from.
struct PanoramaSceneStatusInputs {
  bool syntheticBackground = true;  // only the synthetic scene can be rendered
  bool rendering = false;
  bool skyOnlyRerender = false;  // a running render that keeps the terrain
  bool hasScene = false;
  bool sceneKeyMatches = false;  // the held panorama's scene key is the current one
  bool lastRenderFailed = false;
};

// Unsupported off the synthetic background; rendering while a full render
// runs; a held panorama is ready or stale by its scene key (a sky-only
// re-render keeps it ready); without one, failed after a failed render, else
// none, or rendering while a sky-only re-render still runs.
PanoramaSceneStatus panoramaSceneStatus(const PanoramaSceneStatusInputs& in);

// The render scale of a panorama sampled from views `sampleHeight` px high:
// 1, lowered so that the panorama stays within 4096 px across.
double panoramaRenderScale(int sampleHeight);

}  // namespace orvane::viewfinder
