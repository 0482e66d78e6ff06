/*
 * Checks that the angle page state, the shadow page state and the aim sheet begin with their
 * built-in values. For the two page states, other values are written to the shared preferences
 * first, under the keys each page uses; the state is then constructed without load(), so a stored
 * number showing up would mean it was read too early. The objects are const, as the tests just
 * look at them.
 */
#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "planning/measure/measure_angle_page_state.h"
#include "planning/measure/measure_mode_page_state.h"
#include "planning/measure/ui/measure_aim_sheet.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// Values a page stored earlier: a new state must not read them before load().
void storeEarlierValues() {
  // The numbers differ from the starting ones checked below, for example distance 55 against 200
  // and slope 4 against 0, so an early read shows.
  platform::Preferences& store = platform::Preferences::instance();
  store.setInt("measure.angle.mode", 1);
  store.setDouble("measure.angle.distance", 55);
  store.setDouble("measure.angle.top", 40);
  store.setDouble("measure.angle.base", 3);
  store.setInt("measure.shadow.mode", 1);
  store.setDouble("measure.shadow.shadow", 7);
  store.setDouble("measure.shadow.height", 9);
  store.setDouble("measure.shadow.slope", 4);
}

TEST(MeasurePageStateStartTest, TheAnglePageStartsFromItsOwnValues) {
  storeEarlierValues();
  // The braces make this an object; with parentheses after the type the line would declare a
  // function.
  const MeasureAnglePageState state(AnglePageServices{});
  EXPECT_EQ(state.mode(), AngleMode::topAndBase);
  EXPECT_EQ(state.distance(), 200.0);
  EXPECT_EQ(state.topAngle(), 15.0);
  EXPECT_EQ(state.baseAngle(), -2.0);
  EXPECT_EQ(state.prefs().prefix(), "measure.angle.");
  EXPECT_FALSE(state.prefs().isLoaded());
  // Looping over pointers checks the members themselves without copying the strings.
  for (const std::string* text :
       {&state.distanceText, &state.topText, &state.baseText, &state.eyeHeightText, &state.groundDifferenceText}) {
    EXPECT_TRUE(text->empty()) << *text;
  }
  EXPECT_FALSE(state.eyeHeightOverride());
  EXPECT_FALSE(state.groundDifferenceOverride());
}

TEST(MeasurePageStateStartTest, TheShadowPageStartsFromItsOwnValues) {
  storeEarlierValues();
  const MeasureModePageState state(ShadowPageServices{});
  EXPECT_EQ(state.mode(), ShadowMode::height);
  EXPECT_EQ(state.shadowLength(), 20.0);
  EXPECT_EQ(state.height(), 30.0);
  EXPECT_EQ(state.slope(), 0.0);
  EXPECT_FALSE(state.sunFieldFilled());
  EXPECT_EQ(state.prefs().prefix(), "measure.shadow.");
  EXPECT_FALSE(state.prefs().isLoaded());
  for (const std::string* text : {&state.shadowText, &state.heightText, &state.sunText, &state.slopeText}) {
    EXPECT_TRUE(text->empty()) << *text;
  }
}

TEST(MeasurePageStateStartTest, TheAimSheetStartsWithoutSamplesOrReading) {
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  // The window is declared first so that it outlives the sheet it is the parent of.
  const MeasureAimSheet sheet(std::nullopt, std::nullopt, [](const AimReading&) {}, &window);
  EXPECT_TRUE(sheet.samples().elevations().empty());
  EXPECT_TRUE(sheet.samples().headings().empty());
  EXPECT_FALSE(sheet.reading());
}

}  // namespace
}  // namespace orvane::planning
