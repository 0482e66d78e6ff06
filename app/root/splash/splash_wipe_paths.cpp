#include "root/splash/splash_wipe_paths.h"

#include <QTransform>

namespace orvane::root {

// The outlines run about 40 units outside each crescent of the swoosh image
// (assets/images/splash/splash_swoosh.svg), along its outer arc and back
// along its inner arc, so that the rotating wipe never cuts the piece it
// shows and never reaches a neighbour.

QPainterPath splashWipePathA() {
  QPainterPath path(QPointF(130, 790));
  path.cubicTo(QPointF(150, 560), QPointF(300, 300), QPointF(520, 200));
  path.cubicTo(QPointF(640, 160), QPointF(760, 160), QPointF(840, 215));
  path.lineTo(QPointF(800, 260));
  path.cubicTo(QPointF(620, 290), QPointF(420, 400), QPointF(300, 560));
  path.cubicTo(QPointF(250, 640), QPointF(225, 720), QPointF(215, 790));
  path.closeSubpath();
  return path;
}

QPainterPath splashWipePathB() {
  QPainterPath path(QPointF(225, 800));
  path.lineTo(QPointF(235, 875));
  path.cubicTo(QPointF(420, 910), QPointF(720, 820), QPointF(905, 540));
  path.lineTo(QPointF(860, 470));
  path.cubicTo(QPointF(720, 600), QPointF(560, 690), QPointF(400, 740));
  path.closeSubpath();
  return path;
}

QPainterPath splashWipePathC() {
  QPainterPath path(QPointF(795, 235));
  path.cubicTo(QPointF(900, 260), QPointF(965, 380), QPointF(955, 480));
  path.lineTo(QPointF(905, 535));
  path.cubicTo(QPointF(870, 480), QPointF(830, 380), QPointF(790, 265));
  path.closeSubpath();
  return path;
}

QPainterPath splashPathAtWidth(const QPainterPath& designPath, double width) {
  const double scale = width / kSplashDesignSize;
  return QTransform::fromScale(scale, scale).map(designPath);
}

}  // namespace orvane::root
