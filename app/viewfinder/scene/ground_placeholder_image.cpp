/*
 * Builds a one-pixel opaque image on the first call and returns that same instance ever after.
 */
#include "viewfinder/scene/ground_placeholder_image.h"

#include <QColor>

namespace orvane::viewfinder {

const QImage& groundPlaceholderImage() {
  static const QImage image = [] {
    QImage made(1, 1, QImage::Format_ARGB32_Premultiplied);
    made.fill(QColor(184, 174, 156));
    return made;
  }();
  return image;
}

}  // namespace orvane::viewfinder
