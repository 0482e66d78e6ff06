#include "home/rail/compass_needle_face.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>

namespace orvane::home {
namespace {

TEST(CompassNeedleFace, TipPointsToTheMapsNorth) {
  // The needle's tip (11, 0) for a map turned by `bearing`: north up at 0,
  // to the left at 90 (the map's north has turned left), down at 180.
  const struct {
    double bearing, tilt;
    QPointF tip;
  } cases[] = {{0, 0, {11, 0}}, {90, 0, {0, 11}}, {180, 0, {11, 22}}, {-90, 0, {22, 11}}};
  for (const auto& c : cases) {
    const QPointF tip = CompassNeedleFace::needleTransform(c.bearing, c.tilt).map(QPointF(11, 0));
    EXPECT_NEAR(tip.x(), c.tip.x(), 1e-4) << c.bearing;
    EXPECT_NEAR(tip.y(), c.tip.y(), 1e-4) << c.bearing;
  }
  // A tilt foreshortens the needle toward the horizon and keeps it upright.
  const QTransform tilted = CompassNeedleFace::needleTransform(0, 50);
  const QPointF tip = tilted.map(QPointF(11, 0));
  const QPointF tail = tilted.map(QPointF(11, 22));
  EXPECT_NEAR(tip.x(), 11, 1e-4);
  EXPECT_LT(tail.y() - tip.y(), 22 * 0.7);
  EXPECT_GT(tip.y(), 0);
}

TEST(CompassNeedleFace, PaintsTheRedHalfTowardNorth) {
  CompassNeedleFace face(45, 20);
  QImage image = face.grab().toImage();
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/home_rail_snapshots");
  QDir().mkpath(dir);
  image.scaled(88, 88).save(dir + QStringLiteral("/compass_needle_45.png"));
  // Turned 45° against the bearing, the north half leans to the upper left.
  const QPointF north = CompassNeedleFace::needleTransform(45, 20).map(QPointF(11, 5));
  const QColor red = image.pixelColor(north.toPoint());
  EXPECT_GT(red.red(), 180);
  EXPECT_LT(red.green(), 100);
}

}  // namespace
}  // namespace orvane::home
