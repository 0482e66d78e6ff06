/*
 * Lets a caller paint in canvas coordinates into an off-screen square, then blurs the square and
 * lays it over the dome.
 */
#include "viewfinder/sky/sky_effect_layer.h"

#include <cmath>

#include "viewfinder/painter/scene_blur.h"

namespace orvane::viewfinder {

void paintBlurredSkyLayer(QPainter& painter, const SkyDomeFrame& dome, double sigma, QPainter::CompositionMode mode,
                          const std::function<void(QPainter& layer)>& draw) {
  const double side = 2.1 * dome.scale;
  const int pixels = static_cast<int>(std::ceil(side));
  // A dome without size has no layer to draw, and `draw` is not called.
  if (pixels <= 0) return;
  const QPointF origin(dome.centre.x - side / 2, dome.centre.y - side / 2);
  QImage layer(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    // The block ends this painter before the image is read for the blur.
    QPainter inner(&layer);
    inner.setRenderHint(QPainter::Antialiasing);
    inner.translate(-origin);
    draw(inner);
  }
  painter.save();
  painter.setCompositionMode(mode);
  painter.drawImage(origin, applySceneBlur(layer, sigma));
  painter.restore();
}

}  // namespace orvane::viewfinder
