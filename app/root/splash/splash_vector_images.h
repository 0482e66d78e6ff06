#pragma once

#include <QPainter>
#include <QRectF>

namespace orvane::root {

// The four vector images of the splash logo, each drawn in the 1024-unit
// design square: the swoosh (its three crescents), the blue stem, the globe
// and the ring.
enum class SplashImage { swoosh, blueStem, globe, ring };

// Loads the four images into the splash's image cache; an image already
// there is kept. False when one cannot be read (it is logged, and that image
// is then left out of the logo).
bool preloadSplashGraphics();

// Draws the image fitted inside `box` (contain, centred); nothing when it
// could not be read.
void paintSplashImage(QPainter& painter, SplashImage image, const QRectF& box);

}  // namespace orvane::root
