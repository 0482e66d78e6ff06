/*
 * Paints the compass needle through a perspective transform built from the bearing and tilt given
 * at construction; both stay fixed, so a map turned further needs a new widget.
 */
#include "home/rail/compass_needle_face.h"

#include <QMatrix4x4>
#include <QPainter>

#include "map/painters/map_compass_needle_painter.h"
#include "platform/ui/theme.h"

namespace orvane::home {

CompassNeedleFace::CompassNeedleFace(double bearingDegrees, double tiltDegrees, QWidget* parent)
    : QWidget(parent), bearing_(bearingDegrees), tilt_(tiltDegrees) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedSize(kSide, kSide);
}

QTransform CompassNeedleFace::needleTransform(double bearingDegrees, double tiltDegrees) {
  QMatrix4x4 matrix;
  // Row 3, column 2: the depth that a tilt gives a point shrinks it with distance.
  matrix(3, 2) = 0.0015;
  matrix.rotate(static_cast<float>(tiltDegrees), 1, 0, 0);
  // rotate() multiplies on the right, so this turn acts on a point first and the tilt second.
  matrix.rotate(static_cast<float>(-bearingDegrees), 0, 0, 1);
  const double half = kSide / 2.0;
  QTransform transform;
  transform.translate(half, half);
  // QTransform applies the left factor first: the centre (11, 11) goes to the origin, is turned,
  // then moved back. With bearing 90 and tilt 0 the top point (11, 0) becomes (0, -11), then (-11,
  // 0), then (0, 11), so north points left.
  return QTransform::fromTranslate(-half, -half) * matrix.toTransform() * transform;
}

void CompassNeedleFace::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(needleTransform(bearing_, tilt_));
  map::MapCompassNeedlePainter{platform::ui::Theme::of(this).colors().text}.paint(painter, QSizeF(kSide, kSide));
}

}  // namespace orvane::home
