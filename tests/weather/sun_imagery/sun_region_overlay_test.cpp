/*
 * Checks what is laid over a picture of the Sun: the markers of active regions, their colours, and
 * the line of text that tells the position angle of solar north. The overlay tests hand a list of
 * regions to buildSunRegionOverlay() and compare the markers with placeSunRegions() called for the
 * same moment, switches and size, so the widgets are held to the geometry and not to fixed pixels.
 * The chip test leans on solarDiscOrientation() in the same way. The last test writes a picture to
 * look at, and runs only when an environment variable names a folder.
 */
#include "weather/sun_imagery/ui/sun_region_overlay.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"
#include "weather/sun_imagery/core/solar_disc_geometry.h"
#include "weather/sun_imagery/ui/solar_north_chip.h"
#include "weather/sun_imagery/ui/sun_region_marker.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// Angles are in degrees, with south latitudes negative and longitudes growing towards the west
// limb. Fields not set here keep the defaults of ActiveRegion.
ActiveRegion region(int number, double latitude, double longitude, const DateTime& observedAt, bool hasSpots) {
  ActiveRegion r;
  r.regionNumber = number;
  r.latitude = latitude;
  r.longitude = longitude;
  r.observedAt = observedAt;
  r.hasSpots = hasSpots;
  return r;
}

// The markers, in placing order (they have no meta-object of their own).
std::vector<SunRegionMarker*> markersOf(const QWidget* overlay) {
  std::vector<SunRegionMarker*> markers;
  for (QWidget* child : overlay->findChildren<QWidget*>(QStringLiteral("sunRegionMarker"))) {
    // The search goes by object name, so the cast drops a widget that has the name but is no
    // marker.
    if (auto* marker = dynamic_cast<SunRegionMarker*>(child)) markers.push_back(marker);
  }
  return markers;
}

const DateTime kNoon = DateTime::utc(2024, 5, 10, 12);

TEST(SunRegionOverlay, NothingWithoutRegionsOrWithBothSwitchesOff) {
  QWidget picture;
  picture.resize(512, 512);
  EXPECT_EQ(buildSunRegionOverlay(kNoon, true, true, {}, &picture), nullptr);
  // The region at latitude 0, longitude 0 faces the viewer, so the null result comes from the two
  // switches and not from the region being hidden.
  EXPECT_EQ(buildSunRegionOverlay(kNoon, false, false, {region(1, 0, 0, kNoon, true)}, &picture), nullptr);
}

TEST(SunRegionOverlay, MarkersSitWhereTheRegionsLieWithTheirColours) {
  QWidget picture;
  picture.resize(600, 400);
  picture.show();
  // 3664 has spots and 3663 has none, which gives the two colours checked below. 3666 at longitude
  // 95 is more than 90 degrees from the middle and must be left out.
  const std::vector<ActiveRegion> regions = {region(3664, -18, -10, kNoon, true), region(3663, 26, 5, kNoon, false),
                                             region(3666, 0, 95, kNoon, true)};
  const DateTime moment = kNoon + base::Duration::hours(6);
  SunRegionOverlay* overlay = buildSunRegionOverlay(moment, true, true, regions, &picture);
  ASSERT_NE(overlay, nullptr);
  overlay->show();
  EXPECT_EQ(overlay->size(), QSize(600, 400));
  const auto markers = markersOf(overlay);
  ASSERT_EQ(markers.size(), 2u);  // 3666 lies behind the west limb
  const auto placed = placeSunRegions(moment, true, true, regions, 600, 400);
  // Marker i is compared with placement i, so this relies on both lists having the same order. A
  // widget's position is in whole pixels, hence the tolerance of half a pixel.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(markers[i]->text(), QString::number(placed[i].regionNumber));
    EXPECT_NEAR(markers[i]->x(), placed[i].left, 0.5);
    EXPECT_NEAR(markers[i]->y(), placed[i].top, 0.5);
  }
  EXPECT_EQ(markers[0]->colour(), QColor(0xFF, 0xC8, 0x3D));
  EXPECT_EQ(markers[1]->colour(), QColor(0x5B, 0xC8, 0xFF));

  // A larger picture moves the markers with it.
  overlay->resize(1200, 800);
  const auto bigger = markersOf(overlay);
  ASSERT_EQ(bigger.size(), 2u);
  // The markers are fetched again after the resize and compared with a placement worked out for
  // 1200 by 800, so positions kept from the first size would fail.
  EXPECT_NEAR(bigger[0]->x(), placeSunRegions(moment, true, true, regions, 1200, 800)[0].left, 0.5);
}

TEST(SunRegionMarker, PaintsItsBoxAndDot) {
  SunRegionMarker marker(3664, true);
  const QImage image = marker.grab().toImage();
  ASSERT_FALSE(image.isNull());
  // The dot under the box's middle is in the region's colour.
  const QColor dot = image.pixelColor(image.width() / 2, image.height() - 2);
  // The bounds fit the colour of a region with spots, 255, 200, 61. The other colour, 91, 200,
  // 255, fails on red and on blue.
  EXPECT_GT(dot.red(), 200);
  EXPECT_GT(dot.green(), 150);
  EXPECT_LT(dot.blue(), 120);
}

TEST(SolarNorthChip, ShowsThePositionAngleOfTheMoment) {
  const DateTime spring = DateTime::utc(2024, 4, 7, 12);
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  SolarNorthChip& chip = *buildSolarNorthChip(spring, &window);
  EXPECT_NEAR(chip.positionAngle(), solarDiscOrientation(spring).p, 1e-12);
  EXPECT_LT(chip.positionAngle(), -20);
  EXPECT_EQ(chip.text().toStdString(), solarNorthText("Solar N", chip.positionAngle()));
  // The angle is below -20 in early April, so the text must go on with "-2", as in -26.
  EXPECT_TRUE(chip.text().startsWith(QStringLiteral("Solar N  P -2")));
}

// A dark disc the size of the Sun in the image, for a look at the markers.
class DiscPicture : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.setBrush(QColor(120, 90, 40));
    painter.setPen(Qt::NoPen);
    // The radius is a fraction of the picture's sides, taken separately for width and height, so a
    // picture that is not square gets an ellipse.
    painter.drawEllipse(QPointF(width() / 2.0, height() / 2.0), kSolarDiscRadius * width(), kSolarDiscRadius * height());
  }
};

TEST(SunRegionOverlay, PictureForALook) {
  const char* folder = std::getenv("ORVANE_SHOTS_DIR");
  if (!folder) GTEST_SKIP() << "ORVANE_SHOTS_DIR names the folder for the picture";
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  window.resize(512, 540);
  buildSolarNorthChip(kNoon, &window)->setGeometry(8, 4, 300, 20);
  auto* picture = new DiscPicture;
  picture->setParent(&window);
  // The picture starts at 28, below the chip that ends at 24, and its 512 pixels fill the window's
  // height: 28 + 512 = 540.
  picture->setGeometry(0, 28, 512, 512);
  buildSunRegionOverlay(kNoon, true, true,
                        {region(3664, -18, -10, kNoon, true), region(3663, 26, 5, kNoon, false),
                         region(3665, 12, 60, kNoon, true), region(3667, -30, -70, kNoon, false)},
                        picture);
  window.show();
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(window.grab().save(QString::fromStdString(std::string(folder) + "/sun_region_overlay.png")));
}

}  // namespace
}  // namespace orvane::weather
