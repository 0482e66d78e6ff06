/*
 * Checks the plan of steps that the feature tour gives for a feature id and the current state of
 * the home screen. A table covers ids that need no special state, and single tests cover paste,
 * the Windy base map and the camera and scene pins. The small builders below name the kinds of
 * steps, so an expected plan reads in the order the tour performs it. The last tests look at the
 * id lookups by themselves.
 */
#include "home/tour/core/feature_tour_plan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace orvane::home {

// GoogleTest finds this through the argument's namespace, so it stands outside the unnamed one.
// Without it a failed comparison would print the steps as raw bytes.
void PrintTo(const TourStepPlan& step, std::ostream* out) {
  *out << "{kind " << static_cast<int>(step.kind) << ", '" << step.anchorId << "', activate " << step.activate
       << ", " << step.delay.count() << " ms, action " << static_cast<int>(step.action) << ", pin "
       << static_cast<int>(step.pin) << "}";
}

namespace {

using namespace std::chrono_literals;
using Kind = TourStepPlan::Kind;

// Points at an anchor without activating it. In the plans below this is the form of the last step,
// where the tour comes to rest.
TourStepPlan plain(std::string id) { return {.kind = Kind::anchor, .anchorId = std::move(id)}; }
// An anchor that is activated on the way, with a 450 ms delay, so that what it opens can appear
// before the next step.
TourStepPlan tapped(std::string id) { return {.kind = Kind::anchor, .anchorId = std::move(id), .activate = true, .delay = 450ms}; }
TourStepPlan menu() { return tapped("home.menu_button"); }
// An action carried out before the tour goes on. The pin matters for the pin actions; the others
// keep the default.
TourStepPlan action(TourAction what, std::chrono::milliseconds delay, TourPin pin = TourPin::camera) {
  return {.kind = Kind::before, .delay = delay, .action = what, .pin = pin};
}
TourStepPlan marker(TourPin pin) { return {.kind = Kind::pinMarker, .pin = pin}; }

// The id serves twice: as the input of the plan and, with its dots replaced, as the name of the
// test.
struct PlanCase {
  std::string id;
  std::vector<TourStepPlan> steps;
};

class FeatureTourPlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(FeatureTourPlanTable, GivesTheStepsOfTheFeature) {
  const PlanCase& c = GetParam();
  // The empty braces give the default state, so no paste candidates and no Windy base map are set
  // for these ids.
  const auto plan = featureTourPlan(c.id, {});
  ASSERT_TRUE(plan.has_value()) << c.id;
  EXPECT_EQ(*plan, c.steps) << c.id;
}

// The rows show how a plan grows with the depth of an id. For "planning.timelapse.shoot.multiday"
// the menu, the tab and the duration row are tapped in turn before the anchor itself is shown. An
// id without an anchor of its own ends at a parent, as "shooting.remote.sharpcap" ends at
// "shooting.remote". Other ids end at an anchor with a different name, as
// "home.selection.marker.actions" does at "home.rail.add_marker".
INSTANTIATE_TEST_SUITE_P(
    Rules, FeatureTourPlanTable,
    ::testing::Values(
        PlanCase{"planning", {menu(), plain("planning.astro")}},
        PlanCase{"general.menu_header", {menu(), plain("general.menu_header.account")}},
        PlanCase{"home", {plain("home.menu_button")}},
        PlanCase{"home.rail", {plain("home.rail.search")}},
        PlanCase{"home.rail.compass", {plain("home.rail.compass")}},
        PlanCase{"home.datetime", {action(TourAction::resetDateTimePanel, 500ms), plain("home.datetime.time_row")}},
        PlanCase{"home.datetime.rise_set",
                 {action(TourAction::resetDateTimePanelToDay, 500ms), plain("home.datetime.position")}},
        PlanCase{"home.datetime.slider", {action(TourAction::resetDateTimePanel, 500ms), plain("home.datetime.slider")}},
        PlanCase{"home.selection.marker.actions", {plain("home.rail.add_marker")}},
        PlanCase{"library.tracks", {menu(), plain("library.tracks")}},
        PlanCase{"shooting.usb_bus", {menu(), plain("shooting.usb_bus")}},
        PlanCase{"shooting.remote.sharpcap", {menu(), plain("shooting.remote")}},
        PlanCase{"explore.vr.camera", {menu(), plain("explore.vr")}},
        PlanCase{"explore.vr.streetview",
                 {menu(), action(TourAction::expandVrBackgrounds, 350ms), plain("explore.vr.streetview")}},
        PlanCase{"planning.timelapse", {menu(), plain("planning.timelapse")}},
        PlanCase{"planning.astro.meteors",
                 {menu(), tapped("planning.astro"), plain("ephemeris.astro.meteors")}},
        PlanCase{"planning.timelapse.shoot",
                 {menu(), tapped("planning.timelapse"), plain("ephemeris.timelapse.duration")}},
        PlanCase{"planning.timelapse.shoot.multiday",
                 {menu(), tapped("planning.timelapse"), tapped("ephemeris.timelapse.duration"),
                  plain("planning.timelapse.shoot.multiday")}},
        PlanCase{"cards.photo", {menu(), plain("cards.photo")}},
        PlanCase{"cards.sun_moon.history_flare", {menu(), tapped("cards.sun_moon"), plain("card.history_flare")}},
        PlanCase{"cards.aurora.history_flare", {menu(), tapped("cards.aurora"), plain("card.history_flare")}},
        PlanCase{"map_layers", {plain("home.rail.layers")}},
        PlanCase{"map_layers.overlays.sun", {tapped("home.rail.layers"), plain("map_layers.overlays.sun")}},
        PlanCase{"map_layers.windy.wind", {tapped("home.rail.layers"), plain("map_layers.providers")}},
        PlanCase{"vr_settings", {tapped("home.rail.vr"), plain("vr.settings_button")}},
        PlanCase{"vr_settings.overlays.composition.orientation",
                 {tapped("home.rail.vr"), tapped("vr.settings_button"), plain("vr.setting.rotationMode")}},
        PlanCase{"settings", {menu(), plain("settings")}},
        PlanCase{"settings.units", {menu(), tapped("settings"), plain("settings.units")}}),
    [](const ::testing::TestParamInfo<PlanCase>& info) {
      std::string name = info.param.id;
      for (char& c : name) {
        // A test name may not contain dots, so "home.rail.search" would become "home_rail_search".
        // Two ids that differ only in a dot and an underscore would collide, and names must be
        // unique.
        if (c == '.') c = '_';
      }
      return name;
    });

TEST(FeatureTourPlan, FeaturesWithoutATour) {
  // The list mixes known groups with unknown ends and near misses: "Settings.units" differs from a
  // valid id in its case alone, and "homes" begins like "home" but has no dot after it.
  for (const char* id : {"home.selection.point", "home.selection.track", "home.plan_title", "cards.photo.unknown_tool",
                         "vr_settings.overlays.unknown", "planning.astro.unknown", "general.paste", "unknown",
                         "Settings.units", "homes"}) {
    EXPECT_FALSE(featureTourPlan(id, {}).has_value()) << id;
  }
}

// The same id gives no plan in the default state, as the test before shows; the flag alone makes
// the difference.
TEST(FeatureTourPlan, PasteHasATourOnlyWithSomethingToPaste) {
  const auto plan = featureTourPlan("general.paste", {.hasPasteCandidates = true});
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(*plan, (std::vector{menu(), plain("general.paste")}));
}

// In the table the same id ends at "map_layers.providers", because the layer's own row is the
// target only with this flag set.
TEST(FeatureTourPlan, WindyLayersPointAtTheirOwnRowWhileWindyIsTheBaseMap) {
  const auto plan = featureTourPlan("map_layers.windy.wind", {.windyMapProvider = true});
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(*plan, (std::vector{tapped("home.rail.layers"), plain("map_layers.windy.wind")}));
}

// The order is fixed by what the later steps need: the pin must exist before it is marked and
// selected, and the editor button is tapped before the anchor behind it is shown. The delays add
// up to 900 + 700 + 700 = 2300 ms.
TEST(FeatureTourPlan, PinPlanPlacesAMissingPinFirstAndOpensTheEditorButton) {
  const auto plan = featureTourPlan("home.selection.scene.clearance", {.scenePinPlaced = false});
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(*plan, (std::vector<TourStepPlan>{
                       action(TourAction::placePin, 900ms, TourPin::scene), marker(TourPin::scene),
                       action(TourAction::selectPin, 700ms, TourPin::scene),
                       {.kind = Kind::anchor, .anchorId = "home.selection.scene.clearance.button", .activate = true,
                        .delay = 700ms},
                       plain("home.selection.scene.clearance")}));
}

// With the pin already there, the plan starts at its rail button and moves the map instead of
// placing anything. This id has no button step, so the plan goes from selecting the pin straight
// to the anchor.
TEST(FeatureTourPlan, PinPlanShowsAPlacedPinAndMovesTheMapToIt) {
  const auto plan = featureTourPlan("home.selection.camera.gps", {.cameraPinPlaced = true});
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(*plan, (std::vector{plain("home.rail.camera_pin"),
                                action(TourAction::moveCameraToPin, 900ms, TourPin::camera), marker(TourPin::camera),
                                action(TourAction::selectPin, 700ms, TourPin::camera),
                                plain("home.selection.camera.gps")}));
}

// A group is cut at a dot and not at a matching start: "cards.star.polar" belongs to "cards.star",
// while "cards.starry" belongs to none. A bare "cards" or "planning" has no group or tab.
TEST(FeatureTourPlan, GroupsAndTabsOfIds) {
  EXPECT_EQ(cardGroupOf("cards.star.polar"), "cards.star");
  EXPECT_EQ(cardGroupOf("cards.star"), "cards.star");
  EXPECT_FALSE(cardGroupOf("cards.starry"));
  EXPECT_FALSE(cardGroupOf("cards"));
  EXPECT_EQ(planningTabOf("planning.weather.air"), "planning.weather");
  EXPECT_FALSE(planningTabOf("planning"));
}

// These names cannot be worked out from the ids: "comp_grid" leads to "compositionGrid" and
// "map_objects" to "onlineBuildingModels". A renamed anchor therefore has to be changed in the
// tables as well.
TEST(FeatureTourPlan, TheTablesHoldEveryMappedFeature) {
  EXPECT_EQ(toolCardOf("cards.measure.vr_fit"), "vr_fit_height");
  EXPECT_EQ(planningAnchorOf("planning.weather.air"), "ephemeris.weather.air");
  EXPECT_EQ(viewfinderSettingAnchorOf("vr_settings.map_objects"), "vr.setting.onlineBuildingModels");
  EXPECT_EQ(viewfinderSettingAnchorOf("vr_settings.overlays.composition.comp_grid"), "vr.overlay.compositionGrid");
}

}  // namespace
}  // namespace orvane::home
