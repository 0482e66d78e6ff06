#include "camera/remote/live_view_transform.h"

#include <algorithm>

namespace orvane::camera {

QTransform livePreviewTransform(QSizeF box, QSizeF image, int quarterTurns, PreviewMirrorMode mirror) {
  QTransform transform;
  if (image.isEmpty() || box.isEmpty()) return transform;
  const int turns = ((quarterTurns % 4) + 4) % 4;
  // A turned frame fits the box with its sides swapped.
  const QSizeF turned = turns % 2 == 0 ? image : QSizeF(image.height(), image.width());
  const double scale = std::min(box.width() / turned.width(), box.height() / turned.height());
  const MirrorScale flip = mirrorScale(mirror);
  // Read from the last step back: centre the image on the origin, fit it,
  // turn it, mirror it, and move the origin to the box centre.
  transform.translate(box.width() / 2, box.height() / 2);
  transform.scale(flip.x, flip.y);
  transform.rotate(90.0 * turns);
  transform.scale(scale, scale);
  transform.translate(-image.width() / 2, -image.height() / 2);
  return transform;
}

}  // namespace orvane::camera
