#pragma once

#include <QImage>

namespace orvane::viewfinder {

// The 1 × 1 image of the bare ground colour (184, 174, 156), made once: what
// terrain without imagery is drawn with, tinted by its vertex colours.
const QImage& groundPlaceholderImage();

}  // namespace orvane::viewfinder
