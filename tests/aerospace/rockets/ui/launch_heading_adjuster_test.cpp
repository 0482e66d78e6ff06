// The launch heading adjuster: the shown heading, drags with and without
// live updates, the throttle, the stored heading and the reset.
#include "aerospace/rockets/ui/launch_heading_adjuster.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>

#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "platform/core/preferences.h"
#include "rocket_ui_test_host.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

// Passing nullopt for both coordinates makes a launch without a pad, the case in which the
// adjuster falls back to 90°. The fixed id "heading-test" has to match the id in the preference
// key and in the lookups below.
RocketLaunch launchAt(std::optional<double> latitude, std::optional<double> longitude) {
  RocketLaunch launch;
  launch.id = "heading-test";
  launch.name = "Falcon 9 | Starlink";
  launch.net = base::DateTime::utc(2025, 3, 1, 23, 50);
  launch.padLatitude = latitude;
  launch.padLongitude = longitude;
  launch.orbitName = "Low Earth Orbit";
  return launch;
}

// Reads the persisted copy, whose key is "rocket_azimuth_" followed by the launch id. It is empty
// when no heading was saved, which is how the tests tell a live heading from a stored one.
std::optional<double> storedHeading() {
  return platform::Preferences::instance().getDouble("rocket_azimuth_heading-test");
}
// Reads the in-memory copy from the trajectory store. During a live drag this one moves while
// storedHeading() stays empty, so the tests check the two separately.
std::optional<double> memoryHeading() {
  return manualAzimuthFor(RocketTrajectoryStore::instance().tables(), "heading-test");
}

// Fixture for an adjuster in a test host. The preference key is cleared before and after each test
// because preferences are shared by the whole process, and a heading left behind would change the
// starting state of the next test.
class LaunchHeadingAdjusterTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Preferences::instance().remove("rocket_azimuth_heading-test"); }
  void TearDown() override { platform::Preferences::instance().remove("rocket_azimuth_heading-test"); }
  // The callback counts the adjuster's change notifications in `changes`, so a test can tell how
  // often a heading was applied as well as its last value.
  LaunchHeadingAdjuster* make(RocketLaunch launch, bool live) {
    return host.add(new LaunchHeadingAdjuster(std::move(launch), live, [this] { ++changes; }, host.content));
  }
  aerospace::testing::RocketViewHost host;
  int changes = 0;
};

// The input is the slider position, not degrees: one unit is ten degrees, so -0.25 becomes 2.5° to
// the left. The minus is the typographic sign, not the ASCII hyphen. 0.004 is 0.04°, which rounds
// to zero and still carries the plus sign.
TEST(LaunchHeadingOffsetText, SignDecimalAndDegreeSign) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{-0.25, "−2.5°"}, {0, "+0.0°"}, {0.5, "+5.0°"}, {1, "+10.0°"}, {-1, "−10.0°"}, {0.004, "+0.0°"}};
  for (const auto& c : cases) EXPECT_EQ(headingOffsetText(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST_F(LaunchHeadingAdjusterTest, WithoutAPadTheEstimateIsEastAndADragEndStoresTheHeading) {
  auto* adjuster = make(launchAt(std::nullopt, std::nullopt), false);
  EXPECT_DOUBLE_EQ(adjuster->estimatedHeading(), 90);
  EXPECT_EQ(adjuster->headingLabel()->text(), QString::fromUtf8("90°"));
  EXPECT_FALSE(adjuster->resetButton()->isEnabled());
  EXPECT_TRUE(adjuster->offsetLabel()->text().isEmpty());
  adjuster->beginDrag();
  // A full deflection of 1 adds 10° to the 90° estimate, giving 100°. Only the labels follow here,
  // since the adjuster was made with live updates off.
  adjuster->updateDrag(1);
  EXPECT_EQ(adjuster->headingLabel()->text(), QString::fromUtf8("100°"));
  EXPECT_EQ(adjuster->offsetLabel()->text(), QString::fromUtf8("+10.0°"));
  // Not live: nothing is stored while dragging.
  EXPECT_FALSE(memoryHeading());
  EXPECT_EQ(changes, 0);
  // The end of the drag computes 90 + 1 × 10 = 100 and writes it to memory and to the preferences,
  // with a single notification for both.
  adjuster->endDrag(1);
  EXPECT_EQ(memoryHeading(), 100);
  EXPECT_EQ(storedHeading(), 100);
  EXPECT_EQ(changes, 1);
  EXPECT_DOUBLE_EQ(adjuster->sliderValue(), 0);
  EXPECT_EQ(adjuster->slider()->value(), 0) << "the slider snaps back to the middle";
  EXPECT_TRUE(adjuster->resetButton()->isEnabled());
  const QColor accent = platform::ui::Theme::of(adjuster).colors().accent;
  // The accent colour marks a manually set heading. The reset test checks the opposite case, where
  // the label returns to the plain text colour.
  EXPECT_TRUE(adjuster->headingLabel()->styleSheet().contains(accent.name()));
  // Without a pad there is no resolved azimuth, so the stored heading does
  // not move the estimate: the next drag starts from 90 again.
  EXPECT_EQ(adjuster->headingLabel()->text(), QString::fromUtf8("90°"));
  adjuster->beginDrag();
  // The result is 90 - 5 = 85. Had the drag started from the stored 100 it would have been 95.
  adjuster->endDrag(-0.5);
  EXPECT_EQ(memoryHeading(), 85);
  host.save("launch_heading_adjuster");
}

// Headings stay within one turn in both directions. This launch has a pad, so unlike in the test
// above a stored heading does move the estimate.
TEST_F(LaunchHeadingAdjusterTest, HeadingsWrapAtThreeSixty) {
  RocketTrajectoryStore::instance().setRocketAzimuth("heading-test", 355, false);
  auto* adjuster = make(launchAt(28.5, -80.6), false);
  EXPECT_DOUBLE_EQ(adjuster->estimatedHeading(), 355) << "a stored heading is the estimate's starting point";
  adjuster->beginDrag();
  // 355 + 10 = 365, which is shown as 5°.
  adjuster->updateDrag(1);
  EXPECT_EQ(adjuster->headingLabel()->text(), QString::fromUtf8("5°"));
  adjuster->endDrag(1);
  EXPECT_DOUBLE_EQ(*memoryHeading(), 5);
  EXPECT_EQ(adjuster->headingLabel()->text(), QString::fromUtf8("5°")) << "the next drag starts from the stored heading";
  // The store is changed behind the adjuster's back, so the next drag must read the heading afresh
  // when it begins. 3 - 10 = -7 has to come out as 353; a plain fmod would leave it negative.
  RocketTrajectoryStore::instance().setRocketAzimuth("heading-test", 3, false);
  adjuster->beginDrag();
  adjuster->updateDrag(-1);
  EXPECT_EQ(adjuster->headingLabel()->text(), QString::fromUtf8("353°"));
  adjuster->endDrag(-1);
  EXPECT_DOUBLE_EQ(*memoryHeading(), 353);
}

// The throttle applies the first movement at once and opens a window. Movements inside the window
// overwrite one another, and the last is applied when it closes. The preferences are written at
// the end of the drag only.
TEST_F(LaunchHeadingAdjusterTest, ALiveDragAppliesAtMostOnceInEachWindowAndPersistsOnlyAtTheEnd) {
  auto* adjuster = make(launchAt(std::nullopt, std::nullopt), true);
  adjuster->beginDrag();
  // No window is open yet, so 90 + 2 = 92 is applied immediately and counts as the first change.
  adjuster->updateDrag(0.2);
  EXPECT_EQ(memoryHeading(), 92) << "the first movement applies at once";
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(adjuster->throttleRunning());
  adjuster->updateDrag(0.4);
  // This replaces the pending 0.4, so 94 is never applied: the count goes from 1 to 2 and the
  // heading from 92 straight to 96.
  adjuster->updateDrag(0.6);
  EXPECT_EQ(memoryHeading(), 92) << "held back inside the window";
  EXPECT_EQ(changes, 1);
  // When the window closes the last movement is applied and a new window starts.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return changes == 2; }, std::chrono::seconds(5)));
  EXPECT_EQ(memoryHeading(), 96);
  EXPECT_FALSE(storedHeading()) << "live headings stay in memory";
  // The second window opened when 96 was applied. Nothing moved during it, so it closes without a
  // change and leaves the throttle idle.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !adjuster->throttleRunning(); }, std::chrono::seconds(5)));
  EXPECT_EQ(changes, 2) << "a window without movement applies nothing";
  // With the throttle idle this applies at once as the third change. endDrag then stores 98 as the
  // fourth and stops the window that was just opened.
  adjuster->updateDrag(0.8);
  adjuster->endDrag(0.8);
  EXPECT_FALSE(adjuster->throttleRunning());
  EXPECT_EQ(storedHeading(), 98);
  EXPECT_EQ(changes, 4);
}

TEST_F(LaunchHeadingAdjusterTest, ResetReturnsToTheEstimateAndThePlainColour) {
  auto* adjuster = make(launchAt(28.5, -80.6), false);
  const double estimate = adjuster->estimatedHeading();
  adjuster->beginDrag();
  adjuster->endDrag(0.7);
  ASSERT_TRUE(memoryHeading());
  // 0.7 of a deflection is 7°. The fmod covers an estimate above 353, where the sum passes 360.
  EXPECT_NEAR(adjuster->estimatedHeading(), std::fmod(estimate + 7, 360), 1e-9);
  // The drag has already notified, so the counter is cleared to measure the reset alone.
  changes = 0;
  // resetHeading is a coroutine; runTask drives it to its end, so the checks below see the state
  // after the server refresh too.
  runTask(adjuster->resetHeading());
  EXPECT_FALSE(memoryHeading());
  EXPECT_FALSE(storedHeading());
  EXPECT_DOUBLE_EQ(adjuster->estimatedHeading(), estimate);
  EXPECT_EQ(changes, 2) << "after the clear and after the server refresh";
  EXPECT_FALSE(adjuster->resetButton()->isEnabled());
  const QColor text = platform::ui::Theme::of(adjuster).colors().text;
  EXPECT_TRUE(adjuster->headingLabel()->styleSheet().contains(text.name()));
}

// 500 on the integer slider gives 95, that is 5° or half a deflection, so 1000 slider steps make
// one unit of drag. The snap back to 0 also changes the slider's value but must not count as
// another drag, hence one change.
TEST_F(LaunchHeadingAdjusterTest, TheSliderDrivesTheDrag) {
  auto* adjuster = make(launchAt(std::nullopt, std::nullopt), false);
  // A key step moves the slider without a press: a whole drag of its own.
  adjuster->slider()->setValue(500);
  EXPECT_EQ(memoryHeading(), 95);
  EXPECT_EQ(adjuster->slider()->value(), 0);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace orvane::aerospace
