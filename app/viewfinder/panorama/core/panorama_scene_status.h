#pragma once

namespace orvane::viewfinder {

// The state of the rendered panorama scene, in this order.
enum class PanoramaSceneStatus { none, rendering, ready, stale, failed, unsupported };

// What the panorama's status is read from.
struct PanoramaStatusInputs {
  bool syntheticBackground = true;
  bool rendering = false;
  bool skyOnlyRerender = false;
  bool panoramaHeld = false;
  // Whether the held panorama's scene key equals the current one.
  bool sceneKeyCurrent = false;
  bool lastRenderFailed = false;
};

// Unsupported off the synthetic background; rendering during a full render;
// with a panorama, ready while its scene key is current, else stale (a sky-only
// re-render keeps it so); without one, failed after a failed render, rendering
// during a sky-only re-render, else none.
PanoramaSceneStatus panoramaSceneStatus(const PanoramaStatusInputs& inputs);

// The capture scale of a panorama sampled from views `sampleHeight` px high
// on a screen of `devicePixelRatio`: that ratio, lowered so that the panorama
// (twice the scaled height across) stays within 4096 px.
double panoramaRenderScale(int sampleHeight, double devicePixelRatio = 1);

}  // namespace orvane::viewfinder
