#include <gtest/gtest.h>

#include <fstream>

#include "home/timers/post_first_frame_bootstrap.h"
#include "map/state/home_map_items.h"
#include "planning/eclipse_overlay/eclipse_file_store.h"
#include "planning/eclipse_overlay/eclipse_overlay_controller.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "root/startup/install_ports.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

// After the first frame the bootstrap starts the eclipse overlay, which draws
// the last eclipse again when its path switch was left on.
TEST(EclipseOverlayStart, TheFirstFrameStartsTheOverlayWithTheLastEclipse) {
  // An app started earlier in the process left the overlay running.
  planning::EclipseOverlayController::instance().resetForTesting();
  auto& preferences = platform::Preferences::instance();
  preferences.setBool("PREF_HOME_MAP_ECLIPSE_PATH", true);
  preferences.setString("PREF_LAST_ECLIPSE_KML", "tse_2030_06_01.kml");
  std::ofstream(planning::EclipseFileStore::instance().eclipseOfflineFile("tse_2030_06_01.kml"))
      << "<kml><Placemark><LineString><coordinates>1,2 3,4</coordinates></LineString></Placemark></kml>";
  installPorts();
  ASSERT_TRUE(home::postFirstFrameAttachments().contains(home::PostFirstFrameStep::eclipseOverlay));
  EXPECT_FALSE(planning::eclipseOverlayActive());

  home::schedulePostFirstFrameBootstrap();
  platform::FrameScheduler::instance().pumpFrame();
  EXPECT_TRUE(planning::eclipseOverlayActive());
  EXPECT_TRUE(planning::EclipseOverlayInputs::instance().eclipsePathLayerEnabled.value());
  const auto& shapes = map::homeMapItems().overlayShapes();
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return shapes.contains("eclipse_kml"); }));
  EXPECT_EQ(planning::EclipseOverlayController::instance().shownFile(), "tse_2030_06_01.kml");
}

}  // namespace
}  // namespace orvane::root
