// The default pin of markers without a picture: its size, colour by hue and
// the cache by rounded hue.
#include "map/engines/default_pin_image.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace orvane::map {
namespace {

// Bytes that are no PNG give a null image and no exception, which is why the first test checks
// isNull before it reads pixels.
QImage decoded(const QByteArray& png) { return QImage::fromData(png, "PNG"); }

// A pixel of the pin's body, left of the white centre disc.
QColor bodyColour(const QByteArray& png) { return decoded(png).pixelColor(8, 24); }

TEST(DefaultPinImage, ATeardropOfFortyEightBySixtyFourColouredByTheHue) {
  const QImage red = decoded(defaultPinImage(std::nullopt));
  ASSERT_FALSE(red.isNull());
  EXPECT_EQ(red.size(), QSize(48, 64));
  // A missing hue has a red of its own, which is not what the formula below gives for hue 0, so
  // nullopt and 0 must stay distinct.
  EXPECT_EQ(bodyColour(defaultPinImage(std::nullopt)).rgb(), QColor(229, 57, 53).rgb());
  EXPECT_GT(red.pixelColor(24, 24).green(), 200) << "the white disc at the head";
  EXPECT_EQ(red.pixelColor(0, 63).alpha(), 0) << "transparent beside the tip";
  EXPECT_GT(red.pixelColor(24, 62).alpha(), 0) << "the tip reaches the bottom centre";
  const QColor green = bodyColour(defaultPinImage(120));
  EXPECT_EQ(green.rgb(), QColor::fromHsvF(120 / 360.0f, 0.85f, 0.9f).rgb());
  EXPECT_EQ(bodyColour(defaultPinImage(400)), bodyColour(defaultPinImage(40))) << "the hue is taken modulo 360";
}

TEST(DefaultPinImage, HuesThatRoundAlikeShareOneImage) {
  // 120.2 and 119.8 both round to 120 and so give the same bytes, while 121 has its own image.
  const QByteArray first = defaultPinImage(120.2);
  EXPECT_EQ(defaultPinImage(119.8), first);
  EXPECT_NE(defaultPinImage(121), first);
  EXPECT_EQ(bodyColour(first), bodyColour(defaultPinImage(120))) << "drawn at the rounded hue";
  // The modulo has to come out positive: -1 wraps to 359.
  EXPECT_EQ(bodyColour(defaultPinImage(-1)), bodyColour(defaultPinImage(359))) << "a negative hue is no missing one";
  EXPECT_EQ(defaultPinImage(std::nullopt), defaultPinImage(std::nullopt));
  const QString folder = QCoreApplication::applicationDirPath() + "/screens";
  // Saving does not create folders, so this one has to exist first. The sheet shows four hues side
  // by side for viewing; only its saving is checked.
  QDir().mkpath(folder);
  QImage sheet(48 * 4, 64, QImage::Format_ARGB32);
  sheet.fill(QColor(240, 240, 240));
  {
    // The inner scope ends the painter before the sheet is saved, so that drawing is finished by
    // then.
    QPainter painter(&sheet);
    int x = 0;
    for (const std::optional<double> hue : {std::optional<double>(), std::optional<double>(40.0),
                                            std::optional<double>(120.0), std::optional<double>(220.0)}) {
      painter.drawImage(x, 0, decoded(defaultPinImage(hue)));
      x += 48;
    }
  }
  EXPECT_TRUE(sheet.save(folder + "/default_pins.png"));
}

}  // namespace
}  // namespace orvane::map
