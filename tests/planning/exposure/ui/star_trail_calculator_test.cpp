/*
 * Checks the star trail calculator as a user meets it: camera, focal length and aperture are put
 * into the shared settings, the card is opened from its tool entry, and the texts it shows are
 * compared with limits worked out by hand. Values set before opening test the first build; values
 * set afterwards, followed by settle(), test that an open card keeps up. The declination belongs
 * to the card's state and is stored under "star.dec". Limits are snapped to standard shutter
 * speeds, so an expected text often differs from the raw result of its formula.
 */
#include "planning/exposure/ui/star_trail_calculator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <limits>
#include <QSlider>

#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using StarTrailCalculatorTest = testing::ExposureToolPageTest;

// The pictures are written and not compared with anything, but save() returns false when the
// folder cannot be written, and that fails the test.
QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// A 24 MP full-frame body: 6000 px across 36 mm, 6.0 µm pixels.
const common::CameraSensor kTwentyFourMp{"Body 24", std::string("Maker"), 36, 24, 24.0};

// 20 mm f/2.8 on 24 MP full frame: NPF (98 + 180)/20 = 13.9 s, nearest speed 13;
// strict 131.4688/20 = 6.57 s, nearest 6; circle of confusion 16.15 s, nearest 15;
// the rules 300/20, 500/20, 600/20.
TEST_F(StarTrailCalculatorTest, TheToolEntryOpensTheCardWithEveryRule) {
  // Saved before the card opens, so this test covers the values read while it is built.
  common::saveSelectedCamera(kTwentyFourMp);
  common::setFocalLengthMm(20);
  common::setExposureApertureSnapped(2.8);
  StarTrailCalculator* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  const auto& shown = card->shown();
  EXPECT_FALSE(shown.noResolution);
  EXPECT_EQ(shown.npf, "13.0 s");
  EXPECT_EQ(shown.npfStrict, "6.0 s");
  EXPECT_EQ(shown.coc, "15.0 s");
  EXPECT_EQ(shown.cocLabel, QString::fromUtf8("Circle of confusion · Standard"));
  // 300/20 = 15, 500/20 = 25 and 600/20 = 30 are standard speeds themselves, so snapping leaves
  // them as they are.
  EXPECT_EQ(shown.rule300, "15.0 s");
  EXPECT_EQ(shown.rule500, "25.0 s");
  EXPECT_EQ(shown.rule600, "30.0 s");
  EXPECT_EQ(shown.declination, QString::fromUtf8("0°"));
  auto* tile = card->findChild<common::ResultTile*>("npfTile");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->params().title, "NPF rule");
  EXPECT_EQ(tile->params().detail, "recommended");
  // findChild also finds hidden widgets, so null means that the note was never created.
  EXPECT_EQ(card->findChild<QLabel*>("noResolutionNote"), nullptr);
  EXPECT_TRUE(window->grab().save(snapshot("star_trail_normal.png")));
}

TEST_F(StarTrailCalculatorTest, WithoutACameraTheFullFrameBodyOfFortyFiveMegapixelsIsUsed) {
  common::setFocalLengthMm(14);
  StarTrailCalculator* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->cameraTile(), nullptr);
  EXPECT_EQ(card->cameraTile()->camera().name, "Full frame (36×24)");
  EXPECT_EQ(card->cameraTile()->camera().megapixels, 45.0);
  // 600/14 = 42.9 s is past the longest standard speed.
  EXPECT_EQ(card->shown().rule600, "30.0 s");
  // The fallback body has a megapixel count, so the NPF rows stay available without a chosen
  // camera.
  EXPECT_FALSE(card->shown().noResolution);
}

TEST_F(StarTrailCalculatorTest, ABodyWithoutMegapixelsShowsTheResolutionNoteInsteadOfTheNpfRows) {
  // The last field, the megapixels, is empty while the 36 × 24 mm size is known. That separates
  // the rules that need a pixel size from those that do not.
  common::saveSelectedCamera({"Unknown", std::nullopt, 36, 24, std::nullopt});
  common::setFocalLengthMm(20);
  StarTrailCalculator* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->shown().noResolution);
  EXPECT_EQ(card->findChild<common::ResultTile*>("npfTile"), nullptr);
  EXPECT_EQ(card->findChild<common::LabeledValueRow*>("npfStrictRow"), nullptr);
  auto* note = card->findChild<QLabel*>("noResolutionNote");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "Pick a camera with a known resolution for the NPF rule.");
  // The 500 rule uses only sensor width and focal length, so it survives the missing pixel count:
  // 500/20 = 25 s.
  EXPECT_EQ(card->shown().rule500, "25.0 s");
  EXPECT_TRUE(window->grab().save(snapshot("star_trail_no_resolution.png")));
}

// 200 mm f/2.8, 24 MP: strict (47.1968 + 19.94 + 82.278)/200 = 0.747 s, nearest 0.8;
// at either pole twentyfold, 14.94 s, nearest 15.
TEST_F(StarTrailCalculatorTest, TheDeclinationScalesTheStrictRulesAndIsStored) {
  common::saveSelectedCamera(kTwentyFourMp);
  common::setFocalLengthMm(200);
  common::setExposureApertureSnapped(2.8);
  StarTrailCalculator* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->shown().npfStrict, QString::fromUtf8("0.8\""));
  // One slider step is 2.5°, counted from -90°: position p stands for 2.5 · p - 90. So 24 gives
  // -30°, 36 gives 0°, and 37 gives 2.5°, which the label rounds to 3°.
  const struct {
    int position;
    double declination;
    const char *text, *strict;
  } cases[] = {
      {72, 90, "90°", "15.0 s"}, {0, -90, "-90°", "15.0 s"},
      {36, 0, "0°", "0.8\""},    {24, -30, "-30°", "0.8\""},  // 0.747 / cos 30° = 0.863 s
      {37, 2.5, "3°", "0.8\""},
  };
  for (const auto& c : cases) {
    // No settle() follows the move, so state, stored preference and texts all have to be up to
    // date when setValue returns. Neighbouring rows use different positions because a QSlider
    // sends no change signal for the value it already has.
    card->declinationSlider()->setValue(c.position);
    EXPECT_DOUBLE_EQ(card->state().declination(), c.declination) << c.position;
    EXPECT_EQ(platform::Preferences::instance().getDouble("star.dec"), c.declination) << c.position;
    EXPECT_EQ(card->shown().declination, QString::fromUtf8(c.text)) << c.position;
    EXPECT_EQ(card->shown().npfStrict, QString::fromUtf8(c.strict)) << c.position;
  }
  // The last row left the slider at 2.5°; the picture is meant to show the pole.
  card->declinationSlider()->setValue(72);
  EXPECT_TRUE(window->grab().save(snapshot("star_trail_pole.png")));
}

TEST_F(StarTrailCalculatorTest, AStoredDeclinationIsRestoredAndClampedOnTheSlider) {
  platform::Preferences::instance().setDouble("star.dec", 45);
  StarTrailCalculator* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  EXPECT_DOUBLE_EQ(card->state().declination(), 45);
  // (45 + 90) / 2.5 = 54.
  EXPECT_EQ(card->declinationSlider()->value(), 54);
  EXPECT_EQ(card->shown().declination, QString::fromUtf8("45°"));

  platform::Preferences::instance().setDouble("star.dec", 120);
  // A second state reads the same preference, which tests restore() apart from the card and its
  // slider. The open card keeps the 45° it was built with.
  StarTrailCalculatorState state;
  state.restore();
  EXPECT_DOUBLE_EQ(state.declination(), 120) << "the stored value is kept; only the slider clamps it";
  // 120° would be position 84 and -120° position -12; the slider stops at its ends, 72 and 0.
  card->changeDeclination(120);
  EXPECT_EQ(card->declinationSlider()->value(), 72);
  card->changeDeclination(-120);
  EXPECT_EQ(card->declinationSlider()->value(), 0);
}

// Limits snap to the nearest standard speed by ratio; one second and longer
// read "<s>.<d> s", shorter ones as the exposure time is written elsewhere.
TEST(StarTrailMaxExposureTextTest, LimitsReadAsTheNearestStandardSpeed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 13.9 s lies between 13 and 15: 13.9/13 = 1.069 is less than 15/13.9 = 1.079, so 13 wins.
  // Finite limits beyond either end of the scale stick to 30 s or 1/32000 s. Zero, negative, NaN
  // and infinite limits read as a dash, so infinity has to be told apart from a merely huge value
  // such as 1e6.
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {13.9, "13.0 s"}, {25, "25.0 s"}, {42.857, "30.0 s"}, {1e6, "30.0 s"}, {0.95, "1.0 s"}, {1.0, "1.0 s"},
      {0.85, "0.8\""}, {0.747, "0.8\""}, {0.004, "1/250"}, {1e-9, "1/32000"}, {0, "—"}, {-2, "—"}, {nan, "—"},
      {inf, "—"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMaxExposure(c.seconds), c.text) << c.seconds;
}

TEST_F(StarTrailCalculatorTest, SharedChangesElsewhereAreFollowed) {
  common::saveSelectedCamera(kTwentyFourMp);
  common::setFocalLengthMm(20);
  common::setExposureApertureSnapped(2.8);
  StarTrailCalculator* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  // Two 6 µm pixels: 83.97° × 0.012/36 × 240 = 6.72 s, nearest 6.
  common::setCocPixelLevel(true);
  // The card takes up shared changes while settle() runs, so its texts are read only afterwards.
  settle();
  EXPECT_EQ(card->shown().cocLabel, QString::fromUtf8("Circle of confusion · Pixel level"));
  EXPECT_EQ(card->shown().coc, "6.0 s");
  // f/8: (280 + 180)/20 = 23 s, nearest 25.
  card->aperturePicker()->params().onChanged(8.0);
  settle();
  EXPECT_DOUBLE_EQ(common::exposureAperture().value(), 8.0);
  EXPECT_EQ(card->shown().npf, "25.0 s");
  // 50 mm: 500/50 = 10 s.
  common::setFocalLengthMm(50);
  settle();
  EXPECT_EQ(card->shown().rule500, "10.0 s");
  // The picker has to follow too, or it would show the old focal length beside the new limits.
  EXPECT_EQ(card->focalPicker()->params().value, 50.0);
  // A narrower sensor shows the same trail larger in the frame, so at an unchanged 50 mm the limit
  // falls from 10 s by the factor 23.5/36.
  common::saveSelectedCamera({"Crop", std::string("Maker"), 23.5, 15.6, 24.0});
  settle();
  EXPECT_EQ(card->cameraTile()->camera().name, "Crop");
  EXPECT_EQ(card->shown().rule500, "6.0 s") << "500 × 23.5/36 / 50 = 6.53 s";
}

TEST_F(StarTrailCalculatorTest, TheApertureWheelOffersTheThirtyOneFNumbers) {
  StarTrailCalculator* card = openToolCard<StarTrailCalculator>("star_trail_calculator");
  ASSERT_NE(card, nullptr);
  // Third stops from f/1 to f/32: ten stops of three steps plus the first value make 31. The
  // vectors are compared whole, so order counts as well.
  const std::vector<double> expected{1.0,  1.1,  1.2,  1.4,  1.6,  1.8,  2.0,  2.2,  2.5, 2.8,  3.2,
                                     3.5,  4.0,  4.5,  5.0,  5.6,  6.3,  7.1,  8.0,  9.0, 10.0, 11.0,
                                     13.0, 14.0, 16.0, 18.0, 20.0, 22.0, 25.0, 29.0, 32.0};
  EXPECT_EQ(card->aperturePicker()->params().values, expected);
  // The label drops the decimal of a whole number: 5.6 stays f/5.6, 11.0 becomes f/11.
  EXPECT_EQ(card->aperturePicker()->params().labelOf(5.6), "f/5.6");
  EXPECT_EQ(card->aperturePicker()->params().labelOf(11.0), "f/11");
}

}  // namespace
}  // namespace orvane::planning
