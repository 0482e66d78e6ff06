#pragma once

class QImage;

namespace orvane::platform::ui {

// Blurs `image` in place with three box blurs whose widths are chosen so that
// together they approximate a Gaussian of standard deviation `sigma` pixels
// (Kovesi, "Fast almost-Gaussian filtering", 2010); edges repeat their
// outermost pixels. Converts the image to premultiplied ARGB32 first. A sigma
// below 0.5 leaves the image as it is.
void blurImage(QImage& image, double sigma);

}  // namespace orvane::platform::ui
