#include "aerospace/rockets/rocket_marker_images.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "common/settings/theme_state.h"

namespace orvane::aerospace {
namespace {

// Where the images are written to be looked at.
QString outputPath(const QString& name) { return QDir::current().absoluteFilePath(name); }

TEST(RocketMarkerImages, LabelsAreSizedByTheirTextAndPinLabelsGetAPointer) {
  const common::ThemePalette& palette = common::currentPalette();
  const RocketLabelImage plain = renderRocketLabel(QStringLiteral("15°"), palette, 2);
  const RocketLabelImage pin = renderRocketLabel(QStringLiteral("pin:NOTAM"), palette, 2);
  const QImage plainImage = QImage::fromData(plain.png);
  const QImage pinImage = QImage::fromData(pin.png);
  ASSERT_FALSE(plainImage.isNull());
  ASSERT_FALSE(pinImage.isNull());
  EXPECT_EQ(plain.pixelRatio, 2);
  EXPECT_NEAR(plainImage.width(), plain.width * 2, 1);
  EXPECT_GT(pin.height, plain.height);  // the pointer adds to the height
  EXPECT_GT(pin.width, plain.width);
  // The pointer's tip is red at the bottom centre; the box corners stay clear.
  EXPECT_EQ(qRed(pinImage.pixel(pinImage.width() / 2, pinImage.height() - 3)), 0xFF);
  EXPECT_EQ(qAlpha(pinImage.pixel(0, 0)), 0);
  plainImage.save(outputPath("rocket_label_plain.png"));
  pinImage.save(outputPath("rocket_label_pin.png"));
}

TEST(RocketMarkerImages, TheRocketTurnsWithItsHeading) {
  const QImage north = QImage::fromData(renderRocketIcon(0, 2));
  const QImage east = QImage::fromData(renderRocketIcon(90, 2));
  ASSERT_EQ(north.size(), QSize(136, 136));
  // Heading 0 points the nose up: white above the centre, none far left.
  EXPECT_GT(qAlpha(north.pixel(68, 20)), 0);
  EXPECT_EQ(qAlpha(north.pixel(10, 68)), 0);
  EXPECT_GT(qAlpha(east.pixel(116, 68)), 0);
  EXPECT_EQ(qAlpha(east.pixel(68, 10)), 0);
  EXPECT_EQ(qRgb(qRed(east.pixel(100, 68)), qGreen(east.pixel(100, 68)), qBlue(east.pixel(100, 68))), qRgb(255, 255, 255));
  east.save(outputPath("rocket_icon_east.png"));
}

}  // namespace
}  // namespace orvane::aerospace
