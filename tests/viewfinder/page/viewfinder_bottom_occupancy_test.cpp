// A panel over the bottom of the viewfinder page (the opener's own, else the
// home map's shared value) keeps the rail and the drone's sticks above it.

#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_fixture.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_obstructions.h"
#include "platform/core/microtask_queue.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/flight_stick.h"
#include "viewfinder/page/ui/viewfinder_control_rail.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

// Places a viewfinder page in a 960 by 600 window and measures how far down its rail and drone
// sticks reach. Each test changes a notifier's value, lets the page settle and compares the lowest
// edge with the page height less the occupied part. The map's notifiers, the elevation caches and
// the setting values outlive a single test, so they are put back both before and after.
class BottomOccupancyTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    map::cameraPinLocation().setValue(std::nullopt);
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
    openMessengerWindow({960, 600}, new common::testing::SizedPage({960, 600}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    // Without margins the page fills its parent, so distances from the page's bottom aren't
    // shifted by a border.
    home->layout()->setContentsMargins(0, 0, 0, 0);
  }
  void TearDown() override {
    // Must come before the base teardown: the page is a child of home, and Qt deletes children
    // with their parent, so deleting it afterwards could free it twice. If no page was opened, the
    // pointer is null and delete does nothing.
    delete page;
    MessengerViewTest::TearDown();
    map::homeMapObstructions().viewfinderBottomOccupancy().setValue(0);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
  }
  void open(ViewfinderConfiguration params) {
    // The elevation tile, the camera pin and the direction are set before the page exists, so that
    // its first scene load already finds them.
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    map::homeMapCameraState().cameraDirectionDeg.setValue(42);
    page = new ViewfinderPage(std::move(params), home);
    home->layout()->addWidget(page);
    settle();
    // Runs the event loop until the scene has loaded, and fails if that takes longer than the
    // allowed wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
    // Microtasks can post events and events can queue further microtasks, so one pass might leave
    // work pending; a few rounds let both queues run down.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
  }
  // The lowest edge of the page's rail and of its drone sticks, in page px.
  int lowestEdgeOf(bool sticks) const {
    // Stays 0 when no matching widget is visible. An upper limit alone would then pass with no
    // rail at all, so such checks need one that the edge is above 0 as well.
    int lowest = 0;
    for (QWidget* child : page->findChildren<QWidget*>()) {
      if (!child->isVisible()) continue;
      const bool wanted = sticks ? dynamic_cast<FlightStick*>(child) != nullptr
                                 : dynamic_cast<ViewfinderControlRail*>(child) != nullptr;
      // Maps the widget's bottom edge into the page, since it may sit inside nested containers
      // with their own coordinates.
      if (wanted) lowest = std::max(lowest, child->mapTo(page, QPoint(0, child->height())).y());
    }
    return lowest;
  }

  ViewfinderPage* page = nullptr;
};

TEST_F(BottomOccupancyTest, TheOpenersValueComesFirstElseTheHomeMapsSharedOne) {
  platform::ValueNotifier<double> own{0};
  open({.key = "vr", .bottomOccupancy = &own});
  // Compares addresses, because two notifiers holding equal values would look the same by value.
  EXPECT_EQ(&bottomOccupancyNotifier(*page), &own);
  map::homeMapObstructions().viewfinderBottomOccupancy().setValue(250);
  settle();
  EXPECT_GT(lowestEdgeOf(false), page->height() - 250) << "the shared value is not the one in force";

  own.setValue(300);
  settle();
  EXPECT_GT(lowestEdgeOf(false), 0);
  // On a page 600 px high, an occupancy of 300 means that the rail may reach down to y = 300 at
  // most.
  EXPECT_LE(lowestEdgeOf(false), page->height() - 300);

  // Starts from the page's current configuration so that the notifier pointer is the only
  // difference.
  ViewfinderConfiguration shared = page->state().params;
  shared.bottomOccupancy = nullptr;
  page->setConfiguration(shared);
  settle();
  EXPECT_EQ(&bottomOccupancyNotifier(*page), &map::homeMapObstructions().viewfinderBottomOccupancy());
  // The shared notifier still holds the 250 set earlier, and it takes effect on the switch without
  // a new change signal.
  EXPECT_LE(lowestEdgeOf(false), page->height() - 250);
  own.setValue(500);  // no longer followed
  map::homeMapObstructions().viewfinderBottomOccupancy().setValue(120);
  settle();
  // The two limits enclose the result. An edge below height - 250 rules out both the old 250 and
  // the opener's 500, and the next check confirms that 120 is kept clear.
  EXPECT_GT(lowestEdgeOf(false), page->height() - 250);
  EXPECT_LE(lowestEdgeOf(false), page->height() - 120);
}

TEST_F(BottomOccupancyTest, TheDronesSticksStandAboveTheOccupiedBottom) {
  platform::ValueNotifier<double> own{0};
  open({.key = "vr", .bottomOccupancy = &own});
  toggleAerialSimulation(*page);
  settle();
  const int free = lowestEdgeOf(true);
  ASSERT_GT(free, page->height() - 100) << "the sticks stand near the bottom";
  own.setValue(200);
  settle();
  // The sticks move up by exactly the occupied height, and the return to the first edge below
  // shows that the shift doesn't add up over changes.
  EXPECT_EQ(lowestEdgeOf(true), free - 200);
  own.setValue(0);
  settle();
  EXPECT_EQ(lowestEdgeOf(true), free);
  leaveAerialSimulation(*page);
}

}  // namespace
}  // namespace orvane::viewfinder
