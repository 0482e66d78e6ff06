#pragma once

#include <optional>
#include <string_view>

#include "viewfinder/panorama/core/panorama_scene_status.h"

namespace orvane::viewfinder {


// The message key of the status chip, or none when no chip shows.
std::optional<std::string_view> panoramaSceneStatusKey(PanoramaSceneStatus status);

// The preview shows a scene marked out of date while it is stale or rendering.
bool isPanoramaSceneOutdated(PanoramaSceneStatus status);

struct PreviewSize {
  double width = 1;
  double height = 1;
  bool operator==(const PreviewSize&) const = default;
};

// The largest box of the canvas's `aspect` (width / height) inside W × H,
// never below 1 either way; 1 × 1 when W or H is not finite.
PreviewSize fitPanoramaPreview(double maxWidth, double maxHeight, double aspect);

// The preview's zoom and offset: a content point p shows at scale · p + (tx, ty).
struct PreviewZoom {
  double scale = 1;
  double tx = 0;
  double ty = 0;
  bool operator==(const PreviewZoom&) const = default;
};

inline constexpr double kMinPreviewZoom = 1.0;
inline constexpr double kMaxPreviewZoom = 12.0;

// One pinch step: the zoom becomes clamp(startZoom × gestureScale, 1, 12)
// about the focal point (fx, fy), the content follows the fingers by
// (dx, dy), and the result is clamped so that the zoomed content always
// covers the fitted preview.
PreviewZoom zoomPanoramaPreview(const PreviewZoom& current, double startZoom, double gestureScale, double fx,
                                double fy, double dx, double dy, const PreviewSize& fitted);

// The zoom clamped for the fitted size: tx within W'(1 − s) to 0, ty within H'(1 − s) to 0.
PreviewZoom clampPanoramaPreviewZoom(const PreviewZoom& zoom, const PreviewSize& fitted);

}  // namespace orvane::viewfinder
