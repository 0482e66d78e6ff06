/*
 * Builds captions from a context, view settings, an elevation and a place, and compares them with
 * text written out or produced by the shared formatters. The fixture's context carries the
 * messages, the sky and the display-zone conversion, and tests change it before calling
 * buildCaptureCaption. The finished caption then goes through captionBandLines into the left and
 * right lines of the strip that composeCapturedPicture draws. The choice between possible camera
 * places is checked separately, without the fixture.
 */
#include "viewfinder/capture/capture_caption.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "common/format/coordinate_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "root/locales/message_classes.h"

namespace orvane::viewfinder {
namespace {

using base::DateTime;

// View settings hold angles in radians, while the sky positions and the altitude formatter work in
// degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

// A view under the English messages; the sky of a planning moment shown two
// hours ahead in the display zone.
class CaptureCaptionTest : public ::testing::Test {
 protected:
  // The messages are provided on the view before the context is taken from it. The sky and the
  // zone conversion are then set by hand, so the results depend on neither the clock nor the
  // machine's time zone.
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&view, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
    context = captureCaptionContextOf(&view);
    // Each pair is altitude, then azimuth: the sun at -4.25 is below the horizon, at azimuth
    // 262.04.
    context.sky = common::CaptureSkyPositions{.time = DateTime::utc(2026, 3, 7, 18, 30),
                                              .sun = {-4.25, 262.04},
                                              .moon = {31.5, 120.46},
                                              .milkyWayCore = {-20.0, 140.0}};
    context.toDisplayZone = [](const DateTime& t) { return t.add(base::Duration::hours(2)); };
  }

  std::string altitude(double degrees) const { return common::formatAltitudeAngle(context.format, degrees); }

  QWidget view;
  CaptureCaptionContext context;
  // Field of view of a 24 mm lens across a 36 mm width: 2 * atan(0.75), about 73.7 degrees. The 36
  // passed to the calls below turns it back into 24.
  const double fov24 = 2 * std::atan(36.0 / (2 * 24.0));
};

TEST_F(CaptureCaptionTest, CaptionNamesTimeLensPlaceAimAndTheThreeBodies) {
  // -0.5 rad is about -28.65 degrees and wraps to 331.35, shown as 331.4. The expected NW implies
  // eight compass points, since sixteen would give NNW.
  const ViewfinderViewSettings aim{.azimuth = -0.5, .altitude = 12.3 * kDegree, .fieldOfView = fov24};
  const CaptureCaption caption = buildCaptureCaption(context, aim, 1234.4, common::GeoPoint{-33.8568, 151.2153}, 36);
  EXPECT_EQ(caption.timeLine, formatCaptionTime(context.format, DateTime::utc(2026, 3, 7, 20, 30)));
  // The line above takes its expected text from the same formatter, so this checks the separator
  // independently.
  EXPECT_NE(caption.timeLine.find(" · "), std::string::npos);
  EXPECT_EQ(caption.lensLabel, "24mm");
  EXPECT_EQ(caption.locationLine, common::formatLatitudeText(-33.8568) + "  " + common::formatLongitudeText(151.2153) +
                                      " · " + common::formatHeightWhole(1234.4));
  EXPECT_EQ(caption.aimText, "ALT " + altitude(12.3) + " · AZ 331.4° NW");
  ASSERT_TRUE(caption.aimLine.has_value());
  EXPECT_EQ(*caption.aimLine, (CaptionBodyLine{"Aim", QColor(0x9A, 0x9A, 0x9A), "331.4° NW", altitude(12.3)}));
  // Order matters in this comparison. Azimuths round to one decimal, 262.04 to 262.0 and 120.46 to
  // 120.5, and carry no compass point, unlike the aim.
  const std::vector<CaptionBodyLine> bodies{
      {"Sun", QColor(0xBA, 0x75, 0x17), "262.0°", altitude(-4.25)},
      {"Moon", QColor(0x18, 0x5F, 0xA5), "120.5°", altitude(31.5)},
      {"MWC", QColor(0x1E, 0x8A, 0x1E), "140.0°", altitude(-20.0)},
  };
  EXPECT_EQ(caption.bodyLines, bodies);
  EXPECT_FALSE(caption.empty());

  const common::PhotoCaption band = captionBandLines(caption);
  EXPECT_EQ(band.leftLines, (std::vector<std::string>{caption.timeLine, *caption.locationLine}));
  // One lens line, one aim line and three bodies. The assertion stops the test before the indexing
  // below could run past the end.
  ASSERT_EQ(band.rightLines.size(), 5u);
  EXPECT_EQ(band.rightLines[0], "24mm");
  EXPECT_EQ(band.rightLines[1], caption.aimText);
  EXPECT_EQ(band.rightLines[2], "Sun 262.0° " + altitude(-4.25));
}

// The band drawn under a captured picture, to look at.
TEST_F(CaptureCaptionTest, CaptionBandUnderACapturedPicture) {
  QImage shot(640, 400, QImage::Format_RGB32);
  shot.fill(QColor(28, 44, 90));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(shot.save(&buffer, "PNG"));
  const ViewfinderViewSettings aim{.azimuth = 4.2, .altitude = 8 * kDegree, .fieldOfView = fov24};
  const CaptureCaption caption = buildCaptureCaption(context, aim, 2228.0, common::GeoPoint{46.5581, 7.8358}, 36);
  const QByteArray composed = common::composeCapturedPicture(png, captionBandLines(caption), std::nullopt, 0);
  const QImage out = QImage::fromData(composed);
  ASSERT_FALSE(out.isNull());
  // The strip is added below the picture and the width stays: captionStripHeight(400) is 96, so
  // the result is 640 x 496.
  EXPECT_EQ(out.size(), QSize(640, 400 + common::captionStripHeight(400)));
  const QString dir = QCoreApplication::applicationDirPath() + "/viewfinder_snapshots";
  // QImage::save does not create missing folders.
  QDir().mkpath(dir);
  EXPECT_TRUE(out.save(dir + "/capture_caption.png"));
}

TEST_F(CaptureCaptionTest, LensLabelNamesTheProjectionWithoutAFocalLength) {
  const std::pair<ViewfinderProjection, std::string> cases[] = {
      {ViewfinderProjection::rectilinear, "24mm"},
      {ViewfinderProjection::fisheye, "Fisheye"},
      {ViewfinderProjection::sphere360, "360°"},
  };
  for (const auto& [projection, label] : cases) {
    // The field of view is the same in all three cases, so the projection alone decides whether a
    // focal length is named.
    const ViewfinderViewSettings lens{.fieldOfView = fov24, .projection = projection};
    EXPECT_EQ(captureLensLabel(context, lens, 36.0), label);
    EXPECT_EQ(buildCaptureCaption(context, lens, std::nullopt, std::nullopt, 36.0).lensLabel, label);
  }
}

TEST_F(CaptureCaptionTest, LocationLineNeedsAPlaceAndTakesTheElevationOnlyWhenKnown) {
  const ViewfinderViewSettings aim{.fieldOfView = fov24};
  // An elevation without a place gives no line at all, not a line with just the height.
  EXPECT_EQ(buildCaptureCaption(context, aim, 500.0, std::nullopt, 36).locationLine, std::nullopt);
  const auto withoutElevation = buildCaptureCaption(context, aim, std::nullopt, common::GeoPoint{46.5, 7.9}, 36);
  ASSERT_TRUE(withoutElevation.locationLine.has_value());
  EXPECT_EQ(withoutElevation.locationLine->find(" · "), std::string::npos);
  const auto withElevation = buildCaptureCaption(context, aim, 0.0, common::GeoPoint{46.5, 7.9}, 36);
  EXPECT_NE(withElevation.locationLine->find(" · "), std::string::npos) << "an elevation of 0 is known";
}

TEST(CaptionLocation, StreetViewThenSharedCameraThenThePagesCamera) {
  const common::GeoPoint street{1, 1};
  const common::GeoPoint shared{2, 2};
  const common::GeoPoint camera{3, 3};
  struct Case {
    CaptionLocationSources sources;
    std::optional<common::GeoPoint> expected;
  };
  // The three points differ, so the result tells which source won. The empty case shows that no
  // default place is made up.
  const Case cases[] = {
      {{street, shared, camera}, street},
      {{std::nullopt, shared, camera}, shared},
      {{std::nullopt, std::nullopt, camera}, camera},
      {{street, std::nullopt, std::nullopt}, street},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(captionLocation(c.sources), c.expected);
}

TEST_F(CaptureCaptionTest, WithoutAPageContextTheCaptionIsEmpty) {
  // Without a sky the whole caption stays empty, even though a place and an elevation are passed
  // in.
  context.sky.reset();
  const CaptureCaption caption = buildCaptureCaption(context, {}, 100.0, common::GeoPoint{1, 2}, 36);
  EXPECT_TRUE(caption.empty());
  EXPECT_TRUE(common::isPhotoCaptionEmpty(captionBandLines(caption)));
}

}  // namespace
}  // namespace orvane::viewfinder
