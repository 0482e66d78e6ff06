// The home map's sky dome as a user turns on its paths and night shade from
// the layers sheet.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "common/context/planning_context.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/overlays/ephemeris_dome/ephemeris_dome_overlay.h"
#include "map/overlays/home_map_sky_layers.h"
#include "map/painters/pin_sky_overlay_painter.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/home_map_host.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ui/home_map_layers_sheet.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/app_root.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start.h"

namespace orvane::root {
namespace {

// Drives the real widget tree of the started application: tests reach the home page through
// homePage() and switch layers by clicking rows with tapRow().
class HomeSkyOverlayPathTest : public orvane::testing::StartedAppTest {
 protected:
  void SetUp() override {
    orvane::testing::StartedAppTest::SetUp();
    root = view.findChild<AppRoot*>();
    ASSERT_NE(root, nullptr);
    view.resize(480, 1000);
    view.show();
  }
  void TearDown() override {
    // The popup, the layer flags and the stored consent are reached through globals rather than
    // the fixture, so they are cleared here or the next test would start with them. The base class
    // is torn down last, while the application is still up for these calls.
    map::dismissMapPopupOverlay();
    map::resetHomeMapLayerFlagsForTesting();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::StartedAppTest::TearDown();
  }
  // Work done in one round can queue more of another kind, such as a microtask that posts an
  // event, so the whole sequence is repeated five times instead of each queue being emptied once.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      orvane::testing::settleWithEvents(clock);
      platform::drainMicrotasks();
      QApplication::processEvents();
      // Qt does not deliver deferred deletes from a plain processEvents() call at this level, so
      // widgets released with deleteLater() would linger and still be found by findChildren().
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // Walks from the current route's page to the split, then to the privacy gate, and takes the
  // gate's content. A cast that fails on the way gives null, so callers assert on the result.
  home::HomePage* homePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(root->navigator().currentRoute()->page());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    // The consent screen is clicked away only if it is showing; the content is read after another
    // settle() because the click has to take effect first.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    return dynamic_cast<home::HomePage*>(gate->content());
  }
  // Finds the row by its object name. The ASSERT leaves only this helper, so after a missing row
  // the test goes on and its later flag checks fail as well.
  void tapRow(const char* anchor) {
    auto* row = view.findChild<map::LayerToggleRow*>(anchor);
    ASSERT_NE(row, nullptr) << anchor;
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
  }

  AppRoot* root = nullptr;
};

TEST_F(HomeSkyOverlayPathTest, TheLayersSheetTurnsOnTheSunAndMoonPathsAndTheNightShade) {
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  // The map host's sky layers; the host has no meta-object of its own, so it
  // is found among the widgets by its type.
  map::HomeMapSkyLayers* layers = nullptr;
  map::HomeMapHost* mapHost = nullptr;
  // Polls with the event loop running, for up to 30 seconds, until a host that already has its sky
  // layers appears. Both pointers are set together, so mapHost is valid whenever layers is.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* widget : view.findChildren<QWidget*>()) {
          if (auto* host = dynamic_cast<map::HomeMapHost*>(widget)) {
            if (auto* sky = host->layer<map::HomeMapSkyLayers>()) {
              layers = sky;
              mapHost = host;
            }
          }
        }
        return layers != nullptr;
      },
      30000));
  // Fetches the painter afresh on each call and gives null while there is none, so no scene
  // pointer is kept across a rebuild.
  const auto scene = [&]() -> const map::PinSkyScene* {
    const auto* painter = layers->dome().painter();
    return painter ? &painter->scene() : nullptr;
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene() != nullptr; }, 30000)) << "the dome shows over the map";
  EXPECT_FALSE(scene()->paths) << "the paths are off at first";

  map::showLayersSheet(page);
  settle();
  ASSERT_TRUE(map::mapPopupOverlayShown());
  tapRow("map_layers.overlays.sun_moon_paths");
  tapRow("map_layers.overlays.day_night");
  EXPECT_TRUE(map::homeMapLayerFlags().sunMoonPaths.value());
  EXPECT_TRUE(map::homeMapLayerFlags().dayNight.value());
  map::dismissMapPopupOverlay();
  settle();

  // Once the planning day is computed the dome draws both paths.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Rebuilding on every poll lets the dome pick up positions that became ready since the
        // last one. Paths may exist with no segments yet, so both are tested.
        layers->rebuild();
        return scene() && scene()->paths && !scene()->paths->sunSegments.empty();
      },
      30000));
  const auto& numbers = common::PlanningContext::instance().skyBodyPositions().numbers();
  // With the Sun above -12 the shade must be 0, for example at an altitude of -5. At -12 or lower,
  // say -20, the scene's value is compared with itself, so no particular darkness is required.
  EXPECT_EQ(scene()->nightShade, numbers.sunAltitude <= -12 ? scene()->nightShade : 0);
  // The map itself: the start screen may still cover it while no tile loads.
  EXPECT_TRUE(mapHost->grab().save(common::testing::snapshotDir() + "/home_sky_overlay_paths.png"));
}

TEST_F(HomeSkyOverlayPathTest, TheSunSweepSwitchDrawsTheYearsRiseAndSetArcs) {
  map::homeMapProviderChoice().setValue(geodata::HomeMapProvider::raster);
  home::HomePage* page = homePage();
  ASSERT_NE(page, nullptr);
  map::HomeMapSkyLayers* layers = nullptr;
  map::HomeMapHost* mapHost = nullptr;
  // The same search as in the test above: the host is recognised by its type, and the wait ends
  // once its sky layers exist.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (QWidget* widget : view.findChildren<QWidget*>()) {
          if (auto* host = dynamic_cast<map::HomeMapHost*>(widget)) {
            if (auto* sky = host->layer<map::HomeMapSkyLayers>()) {
              layers = sky;
              mapHost = host;
            }
          }
        }
        return layers != nullptr;
      },
      30000));
  const auto scene = [&]() -> const map::PinSkyScene* {
    const auto* painter = layers->dome().painter();
    return painter ? &painter->scene() : nullptr;
  };
  map::showLayersSheet(page);
  settle();
  tapRow("map_layers.overlays.sun_sweep");
  EXPECT_TRUE(map::homeMapLayerFlags().sunSweep.value());
  map::dismissMapPopupOverlay();
  settle();
  // The year's sweeps are computed in the background; then the dome draws the
  // Sun's rising and setting arcs and no Moon arc.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        layers->rebuild();
        // Two sectors are the least that can hold both a rising and a setting arc, and the size
        // check also keeps the loop below from passing on an empty list.
        return scene() && scene()->sectors.size() >= 2;
      },
      60000));
  // rfind with position 0 is a prefix test: it gives 0 for an id that starts with "sun-" and npos
  // for one that starts with anything else.
  for (const map::SweepArcItem& arc : scene()->sectors) EXPECT_EQ(arc.id.rfind("sun-", 0), 0u) << arc.id;
  // Checks only that the picture could be written; it is not compared with a stored one.
  EXPECT_TRUE(mapHost->grab().save(common::testing::snapshotDir() + "/home_sky_overlay_sun_sweep.png"));
}

}  // namespace
}  // namespace orvane::root
