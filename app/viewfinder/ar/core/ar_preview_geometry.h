#pragma once

#include <optional>

namespace orvane::viewfinder {

// A rectangle in the view's pixels.
struct ArPictureRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  friend bool operator==(const ArPictureRect&, const ArPictureRect&) = default;
};

// Where the camera picture goes in a view of `viewWidth` × `viewHeight`: the
// sensor's landscape preview size shown upright (width and height
// exchanged), scaled to cover the whole view and centred (cut at the edges),
// then scaled about its centre by `zoomFactor` when that is above 1. Without
// a preview size the picture fills the view.
ArPictureRect arPreviewPictureRect(double viewWidth, double viewHeight, std::optional<double> previewWidth,
                                   std::optional<double> previewHeight, double zoomFactor);

}  // namespace orvane::viewfinder
