// The person of the framing simulation drawn into an image of a fixed size.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "planning/exposure/painters/core/framing_figure_geometry.h"
#include "planning/exposure/painters/framing_figure_painter.h"

namespace orvane::planning {
namespace {

// The same colour as the golden hour light in the scene's colour table.
const QColor kGolden(0xFF, 0xB3, 0x47);
constexpr int kW = 160, kH = 200;

// Paints one figure on a plain background and returns the image. A copy at double size is saved
// beside the test program for viewing; whether that save works has no effect on the result. The
// file name holds only the angle and the orbit flag, so a later call with the same two overwrites
// the picture.
QImage drawFigure(double angle, bool orbit = false, double progress = 0.25) {
  QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0x20, 0x30, 0x50));
  QPainter painter(&image);
  paintFramingFigure(painter, QSizeF(kW, kH), {angle, kGolden, orbit, progress});
  // Ends painting before the image is scaled, saved and returned, since a QPainter must not still
  // be active on an image that is handed on.
  painter.end();
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/framing_painter_snapshots");
  QDir().mkpath(dir);
  image.scaled(kW * 2, kH * 2).save(dir + QStringLiteral("/figure_%1%2.png").arg(angle).arg(orbit ? "_orbit" : ""));
  return image;
}

TEST(FramingFigurePainter, FrontLitFaceAndBackLitSilhouette) {
  const FramingFigureGeometry g = framingFigureGeometry(kW, kH, 0);
  const QImage front = drawFigure(0);
  // Sample points come from the geometry instead of fixed pixels, so they move along when the
  // proportions change.
  const QColor cheek = front.pixelColor(static_cast<int>(g.o + 0.3 * g.u), static_cast<int>(g.Y + 0.05 * g.T));
  EXPECT_GT(cheek.red(), 200) << "lit skin";
  EXPECT_GT(cheek.red(), cheek.blue() + 60);
  const QColor shirt = front.pixelColor(static_cast<int>(g.o + 0.25 * g.v), static_cast<int>(g.M));
  EXPECT_GT(shirt.green(), shirt.red()) << "the shirt";

  const QImage back = drawFigure(180);
  const QColor dark = back.pixelColor(static_cast<int>(g.o), static_cast<int>(g.Y));
  EXPECT_LT(dark.red(), 40) << "a silhouette";
  const FramingFigureGeometry b = framingFigureGeometry(kW, kH, 180);
  // Half of u plus 2.5 pixels to the right of the axis, which is just outside the head where the
  // rim light falls.
  const QColor rim = back.pixelColor(static_cast<int>(b.o + (b.u + 5) / 2), static_cast<int>(b.Y));
  EXPECT_GT(rim.red(), 60) << "the blurred rim in the light colour";
  // The background has more blue than red, so a warm pixel here has to come from the light colour.
  EXPECT_GT(rim.red(), rim.blue() + 20);
}

TEST(FramingFigurePainter, ProfileShadesTheFarHalfAndOrbitAddsTrails) {
  const FramingFigureGeometry g = framingFigureGeometry(kW, kH, 60);
  const QImage side = drawFigure(60);
  const QColor lit = side.pixelColor(static_cast<int>(g.o - 0.3 * g.u), static_cast<int>(g.Y - 0.2 * g.T));
  // Mirrors the lit point across the axis at the same height, so the two samples differ by their
  // side only.
  const QColor shaded = side.pixelColor(static_cast<int>(g.o + 0.3 * g.u), static_cast<int>(g.Y - 0.2 * g.T));
  EXPECT_GT(lit.red() + lit.green(), shaded.red() + shaded.green()) << "light from the left at 60°";

  const QImage still = drawFigure(0, false);
  const QImage orbiting = drawFigure(0, true);
  // Angle and progress are equal in both calls, so any difference comes from the orbit flag.
  EXPECT_NE(still, orbiting) << "the orbit trails";
}

}  // namespace
}  // namespace orvane::planning
