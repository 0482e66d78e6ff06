#pragma once

#include "common/geo/plane_rect.h"

namespace orvane::common::inline widgets {

// Where the parts of the small shared glyphs sit in their s × s square
// (logical pixels, origin at the square's top-left corner).

// The alignment glyph's ring: a circle of diameter 0.28 s touching the top
// edge, its right side 0.18 s from the square's right edge, stroked 0.075 s.
struct LandscapeGlyphRing {
  PlaneRect box;
  double borderWidth = 0;
};
LandscapeGlyphRing landscapeGlyphRing(double size);

// The camera-height glyph: the camera pin icon, 0.92 s large, centred in a box
// 0.65 s wide at the left edge, 0.04 s below the top; the height icon, 0.6 s
// large, in the bottom-right corner.
struct CameraHeightGlyphLayout {
  PlaneRect pinBox;
  double pinIconSize = 0;
  PlaneRect heightIconBox;
};
CameraHeightGlyphLayout cameraHeightGlyphLayout(double size);

// A child drawn in a box that squeezes it instead of wrapping or cutting it:
// the box takes the child's natural size limited to the space given (each
// direction alone), and the child is drawn scaled by box / natural in each
// direction (1 where the natural size is 0).
struct CondensedFit {
  double width = 0;
  double height = 0;
  double scaleX = 1;
  double scaleY = 1;
};
CondensedFit condensedFit(double naturalWidth, double naturalHeight, double maxWidth, double maxHeight);

// Whether a painter drawn from `previous` must repaint for `next`: they
// differ, and a value that is not a number always counts as different.
bool paintedValueDiffers(double previous, double next);

}  // namespace orvane::common::widgets
