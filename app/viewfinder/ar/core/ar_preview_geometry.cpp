/*
 * Computes the rectangle a camera picture takes up in a view; it can start at negative coordinates
 * and reach past the edges.
 */
#include "viewfinder/ar/core/ar_preview_geometry.h"

#include <algorithm>

namespace orvane::viewfinder {

ArPictureRect arPreviewPictureRect(double viewWidth, double viewHeight, std::optional<double> previewWidth,
                                   std::optional<double> previewHeight, double zoomFactor) {
  if (!previewWidth || !previewHeight || *previewWidth <= 0 || *previewHeight <= 0) {
    return {0, 0, viewWidth, viewHeight};
  }
  const double pictureWidth = *previewHeight;
  const double pictureHeight = *previewWidth;
  // A 400×800 view with a 1920×1080 preview: max(400/1080, 800/1920) = 0.417, so the picture is
  // 450×800 and starts at x = -25.
  double scale = std::max(viewWidth / pictureWidth, viewHeight / pictureHeight);
  if (zoomFactor > 1) scale *= zoomFactor;
  const double width = pictureWidth * scale;
  const double height = pictureHeight * scale;
  return {(viewWidth - width) / 2, (viewHeight - height) / 2, width, height};
}

}  // namespace orvane::viewfinder
