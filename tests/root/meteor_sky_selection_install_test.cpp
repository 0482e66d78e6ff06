/*
 * Checks how one selected shower code travels from the viewfinder's settings through ports to the
 * home map's marker and the date-time panel. Each test starts with four emptied process-wide
 * ports, runs the registrations it needs and reads what they installed. The first test compares
 * the port's answer with planning's own radiant calculation for the same time and place; the
 * second checks that planning is lent the viewfinder's own setting objects. The settings outlive a
 * test, so the fixture resets them afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/day_events/ports.h"
#include "map/painters/ports.h"
#include "map/painters/sky_markers.h"
#include "planning/ephemeris/ports.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/planning_module.h"
#include "home/date_time/day_events/sky_targets_registration.h"
#include "root/startup/viewfinder_to_planning.h"
#include "support/scoped_time_zone.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::root {
namespace {

using base::DateTime;
using base::Duration;

class MeteorSkySelectionInstall : public ::testing::Test {
 protected:
  void SetUp() override { clearPorts(); }
  void TearDown() override {
    // A shower left selected would break the check that no selection gives no marker.
    viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue(std::nullopt);
    planning::meteorSkySelection().panelOpen.setValue(false);
    clearPorts();
  }
  static void clearPorts() {
    home::datePanelSkySelectionPort.clear();
    map::homeMapSkySelectionPort.clear();
    planning::meteorsSkyShowerPort.clear();
    planning::ephemerisPageHooksPort.clear();
  }
  orvane::testing::ScopedTimeZone zone{"UTC"};
};

const planning::MeteorShowerRecord& perseids() {
  for (const planning::MeteorShowerRecord& shower : planning::meteorShowerTable()) {
    if (shower.code == "PER") return shower;
  }
  // Throwing here keeps the test from comparing positions against some other shower.
  throw std::logic_error("no Perseids in the table");
}

// The selected shower's radiant is the home map's radiant marker, present
// only while it is above the horizon; the date-time panel follows it while the
// meteor panel is open.
TEST_F(MeteorSkySelectionInstall, TheSelectedShowersRadiantIsMarkedAndFollowed) {
  planning::registerPlanningModule();
  home::registerFollowedSkyTargets();
  connectViewfinderToPlanning();
  const DateTime peak = DateTime::utc(2026, 8, 12, 0);
  const map::SkyObserver observer{.time = peak, .latitude = 20.0, .longitude = 8.5};
  EXPECT_TRUE(map::buildRadiantMarkers(observer).empty()) << "no shower selected, no marker";

  viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue("PER");
  const auto radiant = map::homeMapSkySelectionPort.get().selectedRadiant(peak, 20.0, 8.5);
  ASSERT_TRUE(radiant);
  const astro::AltAz expected = planning::computeRadiantPosition(perseids(), peak, 20.0, 8.5);
  EXPECT_DOUBLE_EQ(radiant->position.azimuth, expected.azimuth);
  EXPECT_DOUBLE_EQ(radiant->position.altitude, expected.altitude);
  EXPECT_GT(radiant->hourlyRate, 0) << "the Perseids are at their peak at midnight";
  int above = 0;
  int below = 0;
  // Samples a whole day hourly, from 00:00 to 23:00 UTC. An altitude of exactly 0 counts as above
  // the horizon and must still give a marker.
  for (int hour = 0; hour < 24; ++hour) {
    const DateTime t = peak + Duration::hours(hour);
    const std::vector<map::SkyMarker> markers = map::buildRadiantMarkers({.time = t, .latitude = 20.0, .longitude = 8.5});
    if (planning::computeRadiantPosition(perseids(), t, 20.0, 8.5).altitude >= 0) {
      ASSERT_EQ(markers.size(), 1u);
      EXPECT_EQ(markers[0].id, "radiant:selected");
      ++above;
    } else {
      EXPECT_TRUE(markers.empty());
      ++below;
    }
  }
  // Without both counts the loop could pass while the radiant stayed on one side of the horizon
  // all day, leaving the other branch untested.
  EXPECT_GT(above, 0);
  EXPECT_GT(below, 0) << "from 20° north the Perseid radiant dips below the horizon for some hours";

  EXPECT_FALSE(home::followedSkyTarget(20.0, 8.5)) << "the shower is followed only while the meteor panel shows it";
  planning::meteorSkySelection().panelOpen.setValue(true);
  std::optional<home::FollowedSkyTarget> target = home::followedSkyTarget(20.0, 8.5);
  ASSERT_TRUE(target);
  EXPECT_EQ(target->kind(), home::FollowedSkyKind::meteorShower);
  // The key joins the code, latitude and longitude, and whole degrees keep a decimal: 20 is
  // written 20.0.
  EXPECT_EQ(target->key(), "meteor:PER:20.0:8.5");
  EXPECT_EQ(target->label(), "PER");
  ASSERT_TRUE(target->positionAt(peak));

  viewfinder::viewfinderSettingValues().selectedMeteorShower.setValue("XYZ");
  EXPECT_FALSE(map::homeMapSkySelectionPort.get().selectedRadiant(peak, 20.0, 8.5)) << "an unknown code selects nothing";
}

// The meteor panel's accumulation picker drives the viewfinder's own
// switches, and its radiant tile may aim the camera.
TEST_F(MeteorSkySelectionInstall, ThePanelIsLentTheSkysSimulationSwitchesAndTheAimAction) {
  connectViewfinderToPlanning();
  const planning::MeteorsSkyShowerPort& sky = planning::meteorsSkyShowerPort.get();
  // The addresses are compared, so a copy with an equal value would fail: a change made through
  // the port has to land in the same object the viewfinder uses.
  EXPECT_EQ(sky.accumulate, &viewfinder::viewfinderSettingValues().meteorAccumulate);
  EXPECT_EQ(sky.accumulationHours, &viewfinder::viewfinderSettingValues().meteorAccumulationHours);
  EXPECT_TRUE(sky.aimCameraAt != nullptr);
}

}  // namespace
}  // namespace orvane::root
