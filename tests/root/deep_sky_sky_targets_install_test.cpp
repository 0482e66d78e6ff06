// The selected deep-sky object as the home map's sky marker and as the
// date-time panel's followed target, once start-up has installed them.
#include <gtest/gtest.h>

#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/day_events/ports.h"
#include "map/painters/ports.h"
#include "map/painters/sky_markers.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/deep_sky_sky_markers.h"
#include "planning/deep_sky/ui/ports.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/planning_module.h"
#include "home/date_time/day_events/sky_targets_registration.h"

namespace orvane::root {
namespace {

// Every object has the same id and right ascension, so the tests differ only in declination, which
// decides whether it is up, and in aliases. The 3.0 degrees of right ascension are 0.2 hours (3 /
// 15), the unit used for the comparison below.
common::DeepSkyObject objectAt(double decDeg, std::vector<std::string> aliases = {}) {
  common::DeepSkyObject object;
  object.id = "NGC0040";
  object.raDeg = 3.0;
  object.decDeg = decDeg;
  object.aliases = std::move(aliases);
  return object;
}

// Runs the two registrations on emptied selection ports, without starting the application, and
// hands the ports back as they were. The saved copies and the observer are members, so each test
// has its own.
class DeepSkySkyTargetsInstall : public ::testing::Test {
 protected:
  // The ports as the process had them: later tests start the app on them.
  template <typename P>
  static std::optional<P> saved(const common::Port<P>& port) {
    // An unfilled port is recorded as nullopt and get() is not called on it, which lets restore
    // tell "was empty" from "had a value".
    return port.filled() ? std::optional<P>(port.get()) : std::nullopt;
  }
  template <typename P>
  static void restore(common::Port<P>& port, const std::optional<P>& value) {
    // The port is emptied first in either case, so one that was unfilled before the test ends up
    // unfilled again.
    port.clear();
    if (value) port.fill(*value);
  }

  void SetUp() override {
    // Emptied before registering, so what the tests read from these ports was put there by the
    // registrations below.
    home::datePanelSkySelectionPort.clear();
    map::homeMapSkySelectionPort.clear();
    planning::registerPlanningModule();
    home::registerFollowedSkyTargets();
  }
  void TearDown() override {
    // The selection is process-wide too; left set, it would show up as a marker in a later test.
    planning::selectedDeepSkyObject().setValue(std::nullopt);
    planning::AstroTargetSlots::instance().resetForTesting();
    restore(home::datePanelSkySelectionPort, panelBefore);
    restore(map::homeMapSkySelectionPort, skyBefore);
    restore(planning::deepSkyTargetViewsPort, viewsBefore);
  }

  // These initialisers run when the fixture is constructed, before SetUp clears the ports. Saving
  // inside SetUp after the clears would record empty ports and lose the originals.
  const std::optional<home::DatePanelSkySelectionPort> panelBefore = saved(home::datePanelSkySelectionPort);
  const std::optional<map::HomeMapSkySelectionPort> skyBefore = saved(map::homeMapSkySelectionPort);
  const std::optional<planning::DeepSkyTargetViewsPort> viewsBefore = saved(planning::deepSkyTargetViewsPort);
  // Zürich at a winter midnight: the pole star region stands high, the far
  // south is always down.
  const map::SkyObserver observer{base::DateTime::parse("2026-01-15T23:00:00Z"), 47.37, 8.54};
};

TEST_F(DeepSkySkyTargetsInstall, TheSelectedObjectIsAMarkerWhileUpAndShown) {
  EXPECT_TRUE(planning::buildDeepSkyMarkers(observer).empty()) << "nothing selected";
  planning::selectDeepSkyObject(objectAt(85.0), planning::kDeepSkySourceCatalogue);
  const auto markers = planning::buildDeepSkyMarkers(observer);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].id, "deepSky:selected");
  EXPECT_FALSE(markers[0].isAsteroid);
  // From latitude 47.37 an object at declination 85 circles the pole 5 degrees away, so it never
  // sinks below about 42 degrees and passes this check at any hour.
  EXPECT_GT(markers[0].altitude, 30.0);
  // RaDec takes its right ascension in hours: 0.2 is the 3.0 degrees of objectAt. The marker must
  // agree with this separate calculation to 0.01 degrees.
  const auto [azimuth, altitude] = map::RaDec{0.2, 85.0}.altAzAt(observer.time, observer.latitude, observer.longitude);
  EXPECT_NEAR(markers[0].azimuth, azimuth, 0.01);
  EXPECT_NEAR(markers[0].altitude, altitude, 0.01);

  planning::AstroTargetSlots::instance().setShown(planning::AstroTargetKind::deepSky, false);
  EXPECT_TRUE(planning::buildDeepSkyMarkers(observer).empty()) << "its kind is not shown";

  // From latitude 47.37 the highest point at declination -80 is 90 - (47.37 + 80) = -37.37
  // degrees, so the object is down at any hour.
  planning::selectDeepSkyObject(objectAt(-80.0), planning::kDeepSkySourceCatalogue);
  EXPECT_TRUE(planning::buildDeepSkyMarkers(observer).empty()) << "below the horizon";
}

TEST_F(DeepSkySkyTargetsInstall, StartUpGivesTheMapAndThePanelTheSelectedObject) {
  planning::selectDeepSkyObject(objectAt(85.0, {"Bow-Tie Nebula"}), planning::kDeepSkySourceNight);
  const auto& sky = map::homeMapSkySelectionPort.get();
  ASSERT_TRUE(sky.deepSkyMarkers);
  const auto markers = sky.deepSkyMarkers();
  // The port works with the current planning time and place, not with the fixture's fixed
  // observer. The object may be down there, so the test compares with a direct build and looks at
  // the first marker only if there is one.
  const auto expected = planning::buildDeepSkyMarkers(map::currentSkyObserver());
  ASSERT_EQ(markers.size(), expected.size()) << "at the planning time and place";
  if (!markers.empty()) EXPECT_EQ(markers[0].id, "deepSky:selected");

  const auto& panel = home::datePanelSkySelectionPort.get();
  ASSERT_TRUE(panel.selection);
  const auto followed = panel.selection(home::FollowedSkyKind::deepSky);
  ASSERT_TRUE(followed.has_value());
  EXPECT_EQ(followed->id, "NGC0040");
  // The label is the alias, while the id stays the catalogue's own.
  EXPECT_EQ(followed->label, "Bow-Tie Nebula");
  // The followed target works out its position for the time and place it is given, so the fixed
  // observer makes the altitude check independent of the planning context.
  const auto position = followed->positionAt(observer.time, observer.latitude, observer.longitude);
  ASSERT_TRUE(position.has_value());
  EXPECT_GT(position->altitude, 30.0);
  EXPECT_FALSE(panel.selection(home::FollowedSkyKind::comet).has_value()) << "other kinds keep theirs";

  planning::AstroTargetSlots::instance().setShown(planning::AstroTargetKind::deepSky, false);
  // The same port object is asked again: selection reads the shown kinds when it is called, so no
  // new registration is needed.
  EXPECT_FALSE(panel.selection(home::FollowedSkyKind::deepSky).has_value());
}

}  // namespace
}  // namespace orvane::root
