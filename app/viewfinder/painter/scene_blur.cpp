#include "viewfinder/painter/scene_blur.h"

#include <QPainter>
#include <cmath>

#include "viewfinder/painter/core/gaussian_blur.h"

namespace orvane::viewfinder {

QImage applySceneBlur(const QImage& scene, double radius) {
  if (!(radius > 0) || scene.isNull()) return scene;
  // A transparent margin of three deviations lets the edges fade instead of smearing their own colour.
  const int margin = static_cast<int>(std::ceil(3 * radius));
  QImage padded(scene.width() + 2 * margin, scene.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
  padded.fill(Qt::transparent);
  {
    QPainter painter(&padded);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(margin, margin, scene);
  }
  gaussianBlurPixels(reinterpret_cast<std::uint32_t*>(padded.bits()), padded.width(), padded.height(),
                     static_cast<int>(padded.bytesPerLine() / 4), radius);
  return padded.copy(margin, margin, scene.width(), scene.height());
}

}  // namespace orvane::viewfinder
