/*
 * Tests how the alignment settings are stored, reloaded and corrected on reading. The setters
 * change the state, a simulated restart writes the store and empties the state, and loading must
 * then bring the values back from the file. Other cases write raw keys directly to check defaults,
 * limits and values that cannot be taken as they are. The scene pin is set for each test because a
 * stored target name is kept only when its position fits the pin.
 */
#include "planning/alignment/alignment_preferences.h"

#include <gtest/gtest.h>

#include "common/geo/geodesy.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_state.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kPin{46.5, 8.0};

class AlignmentPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAlignmentStateForTesting();
    map::scenePinLocation().setValue(kPin);
  }
  void TearDown() override {
    map::scenePinLocation().setValue(std::nullopt);
    resetAlignmentStateForTesting();
  }
  // The store written to its file and opened again, and the finder's state
  // fresh, as after a restart of the application.
  static void restart() {
    // The order matters: queued work runs first so that its writes are included in the flush, and
    // the state is reset last, so values seen after loading can only come from the store.
    platform::drainMicrotasks();
    platform::Preferences::instance().flush();
    platform::Preferences::reopenForTesting();
    resetAlignmentStateForTesting();
  }
};

TEST_F(AlignmentPreferencesTest, SettingsSurviveARestart) {
  alignmentState().preferencesLoaded = true;
  setAlignmentEvent(AlignEvent::moonset);
  setAlignmentDatesBody(AlignDatesBody::milkyWay);
  setAlignmentFraming(AlignFraming::lowerThird);
  setAlignmentMaxElevation(12);
  setAlignmentTrackMaxElevation(45);
  setAlignmentAzWindow(0.25);
  setAlignmentElWindow(2);
  setAlignmentSearchSurfaceHeight(7.5);
  // The target lies exactly on the scene pin, which lets its name survive the reload.
  setAlignmentTarget(std::nullopt, "Tower", kPin);
  restart();

  loadAlignmentPreferences({});
  const AlignmentState& state = alignmentState();
  EXPECT_EQ(state.event, AlignEvent::moonset);
  EXPECT_EQ(state.datesTarget, AlignDatesBody::milkyWay);
  // The state holds the framing as a numeric offset, so the comparison goes through the framing's
  // table entry.
  EXPECT_EQ(state.position, alignFramingInfo(AlignFraming::lowerThird).offset);
  EXPECT_EQ(state.maxElevation, 12);
  EXPECT_EQ(state.trackMaxElevation, 45);
  EXPECT_EQ(state.azWindowDeg, 0.25);
  EXPECT_EQ(state.elWindowDeg, 2);
  EXPECT_EQ(state.searchSurfaceHeight, 7.5);
  EXPECT_EQ(state.targetName, "Tower");
  EXPECT_TRUE(state.preferencesLoaded);
}

TEST_F(AlignmentPreferencesTest, StoredValuesAreReadByTheirRules) {
  auto& prefs = platform::Preferences::instance();
  prefs.setInt(kPrefAlignmentMaxElevation, 9);      // integers read as doubles
  // At an equal distance from two framings, the load settles on belowHalf.
  prefs.setDouble(kPrefAlignmentPosition, -1.415);  // as far from belowThird as from belowHalf
  prefs.setString(kPrefAlignmentBody, "moon");       // no member: moonrise
  prefs.setString(kPrefAlignmentTargetName, "Far");
  // The stored target is moved due north of the scene pin, so it no longer belongs to it: the name
  // is not loaded and its key is removed from the store.
  prefs.setDouble(kPrefAlignmentTargetLat, common::destinationPoint(kPin, 50, 0).latitude);
  prefs.setDouble(kPrefAlignmentTargetLng, kPin.longitude);
  loadAlignmentPreferences({});
  const AlignmentState& state = alignmentState();
  EXPECT_EQ(state.maxElevation, 9);
  EXPECT_EQ(state.position, alignFramingInfo(AlignFraming::belowHalf).offset);
  EXPECT_EQ(state.event, AlignEvent::moonrise);
  EXPECT_EQ(state.targetName, std::nullopt);
  EXPECT_FALSE(prefs.containsKey(kPrefAlignmentTargetName));
}

TEST_F(AlignmentPreferencesTest, AutoShowAndSheetExtentDefaults) {
  auto& prefs = platform::Preferences::instance();
  prefs.remove(kPrefDisableAlignmentResultsAutoShow);
  // A missing key reads as true, so auto-show stays disabled until false is stored.
  EXPECT_TRUE(readAlignmentResultsAutoShowDisabled());
  prefs.setBool(kPrefDisableAlignmentResultsAutoShow, false);
  EXPECT_FALSE(readAlignmentResultsAutoShowDisabled());

  // The extent is kept between 0.4 and 0.95: 0.2 is raised to 0.4, 1.0 is lowered to 0.95 and 0.6
  // passes unchanged. With nothing stored it is 0.45.
  const struct {
    std::optional<double> stored;
    double extent;
  } cases[] = {{std::nullopt, 0.45}, {0.2, 0.4}, {1.0, 0.95}, {0.6, 0.6}};
  for (const auto& c : cases) {
    if (c.stored) {
      prefs.setDouble(kPrefAlignTargetSheetExtent, *c.stored);
    } else {
      prefs.remove(kPrefAlignTargetSheetExtent);
    }
    EXPECT_EQ(readAlignTargetSheetExtent(), c.extent) << c.stored.value_or(-1);
  }
}

}  // namespace
}  // namespace orvane::planning
