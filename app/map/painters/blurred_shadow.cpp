/*
 * Paints a path as a blurred shape by filling it in an image of its own, blurring that image and
 * drawing it back at the same place.
 */
#include "map/painters/blurred_shadow.h"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/ui/box_blur.h"

namespace orvane::map {

void paintBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, double sigma) {
  if (path.isEmpty()) return;
  // Three sigmas of margin hold all but a trace of the blur.
  const double margin = std::ceil(3 * std::max(0.0, sigma)) + 1;
  const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
  const double ratio = std::max(1.0, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
  // An area 40.2 wide at ratio 2 needs 80.4 pixels and gets 81; the lower bound of 1 keeps the
  // image from being null.
  QImage image(std::max(1, static_cast<int>(std::ceil(area.width() * ratio))),
               std::max(1, static_cast<int>(std::ceil(area.height() * ratio))), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter layer(&image);
    layer.setRenderHint(QPainter::Antialiasing);
    layer.scale(ratio, ratio);
    layer.translate(-area.topLeft());
    layer.fillPath(path, colour);
  }
  // The blur works in image pixels, so sigma is scaled like the path.
  platform::ui::blurImage(image, sigma * ratio);
  // Set only after the layer is painted, since QPainter would otherwise apply the ratio on top of
  // the scale above.
  image.setDevicePixelRatio(ratio);
  painter.drawImage(area.topLeft(), image);
}

}  // namespace orvane::map
