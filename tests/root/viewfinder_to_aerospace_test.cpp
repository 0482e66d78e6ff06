// After start-up the station transit layer reaches the viewfinder through
// the root's edge: the overlay's stations item, its satellite redraw and its
// drawing of the Sun and the Moon.

#include <gtest/gtest.h>

#include "aerospace/station_transits/ports.h"
#include "support/app_start_fixture.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/viewfinder_satellite_revision.h"

namespace orvane::root {
namespace {

class ViewfinderToAerospaceTest : public orvane::testing::AppStartTest {};

// The port is a set of callables, so each one is checked to be filled before it is called. Toggle
// and revision are compared with the value read just before, not with a fixed one, so the test
// holds whatever start-up left in the preferences.
TEST_F(ViewfinderToAerospaceTest, TheTransitLayerSwitchesTheViewfindersItemsAndPutsThemBack) {
  settle();
  const aerospace::StationTransitViewfinderPort& port = aerospace::stationTransitViewfinderPort.get();
  ASSERT_TRUE(port.stationsOverlayOn && port.toggleStationsOverlay && port.bumpSatelliteRevision &&
              port.aimViewfinderAt && port.setTimeScaleStep && port.showRealisticBodies);
  viewfinder::OverlayPreferences& overlays = viewfinder::OverlayPreferences::instance();

  const bool stations = overlays.showStations;
  EXPECT_EQ(port.stationsOverlayOn(), stations);
  port.toggleStationsOverlay();
  EXPECT_EQ(overlays.showStations, !stations);
  EXPECT_EQ(port.stationsOverlayOn(), !stations);

  const int revision = viewfinder::viewfinderSatelliteRevision().value();
  port.bumpSatelliteRevision();
  EXPECT_EQ(viewfinder::viewfinderSatelliteRevision().value(), revision + 1);

  // Starting from circle makes the switch to realImage a real change and gives the closure a
  // different mode to return to.
  viewfinder::setCelestialBodyMode(overlays, viewfinder::CelestialBodyMode::circle);
  // The switch happens at once, and the returned closure undoes it. Whoever holds the closure
  // decides when the old mode comes back.
  const std::function<void()> putBack = port.showRealisticBodies();
  EXPECT_EQ(overlays.celestialBodyMode, viewfinder::CelestialBodyMode::realImage);
  ASSERT_TRUE(putBack);
  putBack();
  EXPECT_EQ(overlays.celestialBodyMode, viewfinder::CelestialBodyMode::circle);
}

}  // namespace
}  // namespace orvane::root
