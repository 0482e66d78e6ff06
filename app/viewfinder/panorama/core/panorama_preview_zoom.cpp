/*
 * Maps the scene status to its chip and does the geometry of the preview: fitting its box, then
 * zooming and panning inside it. Each pinch step takes the current zoom and returns a new one,
 * already clamped to the fitted size.
 */
#include "viewfinder/panorama/core/panorama_preview_zoom.h"

#include <algorithm>
#include <cmath>

namespace orvane::viewfinder {

std::optional<std::string_view> panoramaSceneStatusKey(PanoramaSceneStatus status) {
  switch (status) {
    case PanoramaSceneStatus::none:
      return "vr_pano_scene_none";
    case PanoramaSceneStatus::stale:
      return "vr_pano_scene_out_of_date";
    case PanoramaSceneStatus::failed:
      return "vr_pano_scene_failed";
    case PanoramaSceneStatus::unsupported:
      return "vr_pano_scene_unsupported";
    case PanoramaSceneStatus::rendering:
    case PanoramaSceneStatus::ready:
      break;
  }
  return std::nullopt;
}

bool isPanoramaSceneOutdated(PanoramaSceneStatus status) {
  return status == PanoramaSceneStatus::stale || status == PanoramaSceneStatus::rendering;
}

PreviewSize fitPanoramaPreview(double maxWidth, double maxHeight, double aspect) {
  // Written as a negation so that a NaN aspect is caught too.
  if (!std::isfinite(maxWidth) || !std::isfinite(maxHeight) || !(aspect > 0)) return {};
  const double width = std::min(maxWidth, maxHeight * aspect);
  return {std::max(1.0, width), std::max(1.0, width / aspect)};
}

PreviewZoom clampPanoramaPreviewZoom(const PreviewZoom& zoom, const PreviewSize& fitted) {
  const double s = zoom.scale;
  // The inner min keeps the lower bound at or below 0 for a scale under 1, as std::clamp requires.
  return {s, std::clamp(zoom.tx, std::min(0.0, fitted.width * (1 - s)), 0.0),
          std::clamp(zoom.ty, std::min(0.0, fitted.height * (1 - s)), 0.0)};
}

PreviewZoom zoomPanoramaPreview(const PreviewZoom& current, double startZoom, double gestureScale, double fx,
                                double fy, double dx, double dy, const PreviewSize& fitted) {
  const double s0 = current.scale;
  // The gesture scale applies to the zoom at the gesture's start, so k is only what remains from
  // the current scale.
  const double s1 = std::clamp(startZoom * gestureScale, kMinPreviewZoom, kMaxPreviewZoom);
  const double k = s0 > 0 ? s1 / s0 : 1.0;
  // M × translate(F) × scale(k) × translate(−F), then translate(D) × M.
  PreviewZoom zoomed{s0 * k, current.tx + s0 * (1 - k) * fx + dx, current.ty + s0 * (1 - k) * fy + dy};
  return clampPanoramaPreviewZoom(zoomed, fitted);
}

}  // namespace orvane::viewfinder
