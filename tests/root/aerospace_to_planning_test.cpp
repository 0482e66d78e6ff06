/*
 * Checks what connectAerospaceToPlanning() puts into the places planning reads: the view builder
 * and clean-up registered for each tool, and the port of the sky objects tab. The fixture saves
 * the registry entries before a test connects anything and writes them back afterwards, because
 * they outlive the test. The first test sets the state of several tools at once and cleans up one
 * tool at a time, so a clean-up that reaches too far is noticed. The second reads the port and
 * follows a filter change to its listener.
 */
#include "root/startup/aerospace_to_planning.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <map>
#include <utility>

#include "aerospace/rockets/launch_list_state.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/ui/launch_list_view.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "map/state/rocket_launch_view.h"
#include "map/state/station_pass_view.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/sky_objects/ports.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "support/scoped_port_fill.h"

namespace orvane::root {
namespace {

using planning::EmbedKind;

// Leaves the registries of the aerospace tools as the test found them.
class AerospaceToPlanningTest : public ::testing::Test {
 protected:
  // Both registry calls give references, so assigning to them writes the saved entries back.
  void TearDown() override {
    for (const auto& [tool, saved] : saved_) {
      planning::ephemerisToolView(tool) = saved.first;
      planning::ephemerisToolCleanUp(tool) = saved.second;
    }
  }
  // Filled when the fixture is built, before the test body runs, with the view first and the
  // clean-up second. Comets are included because the first test replaces their clean-up. Another
  // tool changed by a test needs its entry here.
  std::map<EmbedKind, std::pair<planning::EphemerisToolViewBuilder, planning::EphemerisToolCleanUp>> saved_{
      {EmbedKind::stationPasses,
       {planning::ephemerisToolView(EmbedKind::stationPasses),
        planning::ephemerisToolCleanUp(EmbedKind::stationPasses)}},
      {EmbedKind::stationTransits,
       {planning::ephemerisToolView(EmbedKind::stationTransits),
        planning::ephemerisToolCleanUp(EmbedKind::stationTransits)}},
      {EmbedKind::rocketLaunches,
       {planning::ephemerisToolView(EmbedKind::rocketLaunches),
        planning::ephemerisToolCleanUp(EmbedKind::rocketLaunches)}},
      {EmbedKind::comets,
       {planning::ephemerisToolView(EmbedKind::comets), planning::ephemerisToolCleanUp(EmbedKind::comets)}},
  };
  // The lambda empties the port, so a member the second test finds filled comes from
  // connectAerospaceToPlanning().
  orvane::testing::ScopedPortFill<planning::ephemeris::SkyObjectsAerospacePort> tiles_{
      planning::ephemeris::skyObjectsAerospacePort,
      [](planning::ephemeris::SkyObjectsAerospacePort& port) { port = {}; }};
  orvane::testing::ScopedPortFill<planning::ephemeris::TransitPreviewServicesPort> preview_{
      planning::ephemeris::transitPreviewServicesPort, [](planning::ephemeris::TransitPreviewServicesPort&) {}};
};

TEST_F(AerospaceToPlanningTest, EachAerospaceToolHasItsViewAndClearsOnlyWhatItLeftBehind) {
  int cometCleanUps = 0;
  // Set before connecting, so the count of 1 further down also shows that connecting left the
  // comets' own clean-up in place.
  planning::ephemerisToolCleanUp(EmbedKind::comets) = [&] { ++cometCleanUps; };
  connectAerospaceToPlanning();
  for (const EmbedKind tool : {EmbedKind::stationPasses, EmbedKind::stationTransits, EmbedKind::rocketLaunches}) {
    EXPECT_TRUE(planning::ephemerisToolView(tool)) << static_cast<int>(tool);
    EXPECT_TRUE(planning::ephemerisToolCleanUp(tool)) << static_cast<int>(tool);
  }

  QWidget parent;
  // Building the view is what turns rocketLaunchViewOpen on; the test does not set it itself.
  QWidget* panel = planning::ephemerisToolView(EmbedKind::rocketLaunches)({}, &parent);
  EXPECT_NE(dynamic_cast<aerospace::LaunchListView*>(panel), nullptr);
  EXPECT_TRUE(map::rocketLaunchViewOpen().value());
  aerospace::RocketLaunch focus;
  focus.id = "x";
  aerospace::selectedRocketLaunch().setValue(aerospace::SelectedRocketLaunch{focus, {}});
  map::stationPassViewOpen().setValue(true);
  aerospace::stationTransitSelected().setValue(true);

  // Another tool's clean-up leaves the launch, the pass and the transit.
  planning::cleanUpEphemerisTool(EmbedKind::comets);
  EXPECT_EQ(cometCleanUps, 1);
  EXPECT_TRUE(aerospace::selectedRocketLaunch().value().has_value());
  EXPECT_TRUE(map::stationPassViewOpen().value());

  planning::cleanUpEphemerisTool(EmbedKind::rocketLaunches);
  EXPECT_FALSE(aerospace::selectedRocketLaunch().value().has_value());
  EXPECT_FALSE(map::rocketLaunchViewOpen().value());
  EXPECT_TRUE(map::stationPassViewOpen().value());
  EXPECT_TRUE(aerospace::stationTransitSelected().value());

  planning::cleanUpEphemerisTool(EmbedKind::stationPasses);
  EXPECT_FALSE(map::stationPassViewOpen().value());
  EXPECT_TRUE(aerospace::stationTransitSelected().value());

  planning::cleanUpEphemerisTool(EmbedKind::stationTransits);
  EXPECT_FALSE(aerospace::stationTransitSelected().value());
  EXPECT_TRUE(aerospace::transitSearchCentreState().keepStationTransitOnClose);
  // This state outlives the test, so the flag the transit clean-up raised is lowered again for
  // later tests.
  aerospace::transitSearchCentreState().keepStationTransitOnClose = false;
  EXPECT_EQ(cometCleanUps, 1);
}

TEST_F(AerospaceToPlanningTest, TheSkyObjectsTabGetsTheLaunchTileAndThePassSearchTogether) {
  connectAerospaceToPlanning();
  const planning::ephemeris::SkyObjectsAerospacePort& port = planning::ephemeris::skyObjectsAerospacePort.get();
  EXPECT_TRUE(port.fetchUpcomingLaunches);
  EXPECT_TRUE(port.loadSelectedSatellites);
  EXPECT_TRUE(port.passSatellites);
  EXPECT_TRUE(port.makePassEngine);
  ASSERT_TRUE(port.describeLaunch);
  // The result is the first argument alone; the launch site is passed but does not appear in it.
  EXPECT_EQ(port.describeLaunch("Falcon 9 | Starlink", "Cape Canaveral SFS, FL, USA"), "Falcon 9 | Starlink");
  int changes = 0;
  ASSERT_TRUE(port.listenRocketLocationFilter);
  const platform::ListenerHandle listening = port.listenRocketLocationFilter([&] { ++changes; });
  // Adding 1 makes the value differ from whatever it was, so the listener has a real change to
  // hear, and it must hear it once.
  aerospace::rocketLocationFilterRevision().setValue(aerospace::rocketLocationFilterRevision().value() + 1);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace orvane::root
