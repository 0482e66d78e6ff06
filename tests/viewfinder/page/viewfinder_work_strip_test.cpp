/*
 * Checks the strip on the viewfinder page that reports running background work, and the sheet it
 * opens. Activities are started and finished directly in the process-wide work centre, whose clock
 * the fixture swaps for a manual one, so delays pass only when a test advances it. After each
 * change settle() lets the widgets catch up before they are read. The centre's own clock must be
 * back in place before the fixture goes.
 */
#include "viewfinder/page/ui/viewfinder_work_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>
#include <set>
#include <string>

#include "common/state/background_work_centre.h"
#include "common/widgets/background_work/background_work_sheet.h"
#include "common/widgets/background_work/background_work_strip.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "support/local_satellite_tiles.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/overlays/ui/viewfinder_readout_strips.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;

// Searches by dynamic_cast, which also finds classes without their own Qt meta-object. Looks at
// all descendants but not at the root itself, and returns the first match or null.
template <typename T>
T* findView(const QObject* root) {
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

// A viewfinder page at a mountain in a window with a navigator, in English,
// with the app's background work on the manual clock.
class ViewfinderWorkStripTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    geodata::clearHgtMemoryCaches();
    // Activities other tests left in the process's centre are not this page's.
    common::initBackgroundWorkCentre(centre);
    openMessengerWindow({960, 600}, new common::testing::SizedPage({960, 600}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
    wallClock = centre.now;
    // The centre's time is the fixed origin plus the manual clock's reading, so advancing the
    // clock by 500 ms ages each activity by exactly that.
    centre.now = [this] { return kOrigin.add(base::Duration::microseconds(clock.now().count())); };
  }
  void TearDown() override {
    // A test that stopped early may have left some of these running. Ids the centre no longer
    // knows are skipped.
    for (const char* id : {"vr-a", "vr-b", "vr-c", "map-a"}) {
      if (centre.entryOf(id) != nullptr) common::cancelActivity(centre, id);
    }
    // Ended entries stay in the centre for a while. They are aged out here while the manual clock
    // still drives it.
    clock.advance(9s);
    settle();
    // The replacement captures this fixture, and the centre outlives it, so the function must be
    // gone before the fixture is destroyed.
    centre.now = wallClock;
    delete page;
    MessengerViewTest::TearDown();
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapCameraState().cameraDirectionDeg.setValue(0);
    geodata::clearHgtMemoryCaches();
  }
  // Opens the page and waits until its scene is complete and drawn, so that the activities a test
  // starts are the only ones left for the strip to show.
  void openAtMountain() {
    testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 7);
    map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
    map::homeMapCameraState().cameraDirectionDeg.setValue(40);
    page = new ViewfinderPage({.key = "vr"}, home);
    home->layout()->addWidget(page);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading() && page->state().sceneComplete; },
                                orvane::testing::kSceneLoadWaitMs));
    // Microtasks can post events and events can queue microtasks, so the two are drained in turn
    // several times.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneCanvas()->renderPending(); }, 60000));
    // The page's own load has ended; its entry leaves the centre.
    clock.advance(9s);
    settle();
  }
  void start(const char* id, common::BackgroundWorkGroup group, const char* message) {
    common::startActivity(centre, group, id, common::BackgroundWorkPriority::user, std::string("Title of ") + id,
                          message);
  }
  // The host stays on the page while its strip comes and goes: with nothing to show, strip() is
  // null and the host has no size.
  common::BackgroundWorkStripHost* stripHost() const { return findView<common::BackgroundWorkStripHost>(page); }

  inline static const base::DateTime kOrigin = base::DateTime::utc(2026, 6, 1, 20);
  common::BackgroundWorkCentre& centre = common::BackgroundWorkCentre::instance();
  // The scene's satellite atlas comes from here.
  testing::LocalSatelliteTiles tiles;
  std::function<base::DateTime()> wallClock;
  ViewfinderPage* page = nullptr;
};

TEST_F(ViewfinderWorkStripTest, ThePageShowsItsOwnRunningWorkCentredAtTheTopAndItsSheetListsOnlyThat) {
  openAtMountain();
  common::BackgroundWorkStripHost* host = stripHost();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->strip(), nullptr);
  EXPECT_TRUE(host->size().isEmpty()) << "nothing runs: no space taken";

  // The map's activity starts first, so a strip that ignored the group would show its message and
  // count one more.
  start("map-a", common::BackgroundWorkGroup::map, "Loading tiles");
  start("vr-a", common::BackgroundWorkGroup::viewfinder, "Preparing terrain");
  start("vr-b", common::BackgroundWorkGroup::viewfinder, "Loading models");
  start("vr-c", common::BackgroundWorkGroup::viewfinder, "Fetching imagery");
  clock.advance(500ms);
  settle();
  EXPECT_EQ(host->strip(), nullptr) << "work younger than 0.8 s is not shown";
  // This makes the work 0.9 s old, just past the 0.8 s limit.
  clock.advance(400ms);
  settle();
  ASSERT_NE(host->strip(), nullptr);
  // The message of the oldest of the page's three activities, then the number of the others.
  EXPECT_EQ(host->strip()->textLabel()->text(), QStringLiteral("Preparing terrain +2 more"));
  EXPECT_TRUE(host->isVisible());
  const QRect placed = host->geometry();
  EXPECT_FALSE(placed.isEmpty());
  // Integer halving can put the two centres one pixel apart.
  EXPECT_LE(std::abs(placed.center().x() - page->width() / 2), 1) << "centred";
  EXPECT_GE(placed.top(), 56) << "below the opener's top bar";
  const QWidget* readouts = page->sceneCanvas()->readouts();
  ASSERT_NE(readouts, nullptr);
  EXPECT_FALSE(QRect(readouts->mapTo(page, QPoint(0, 0)), readouts->size()).intersects(placed))
      << "clear of the camera readouts";
  // childAt returns the topmost child at that point, so finding the host or something inside it
  // proves that nothing covers the strip.
  QWidget* above = page->childAt(placed.center());
  EXPECT_TRUE(above == host || host->isAncestorOf(above)) << "over the scene and the rail";
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/viewfinder_work_strip.png"));

  QTest::mouseClick(host->strip(), Qt::LeftButton, {}, QPoint(30, 10));
  settle();
  auto* sheet = findView<common::BackgroundWorkSheet>(window.get());
  ASSERT_NE(sheet, nullptr) << "the strip opens the background work sheet";
  std::set<std::string> listed;
  // Collected into a set because the order of the rows is not under test.
  for (common::BackgroundWorkRow* row : sheet->rows()) listed.insert(row->entry().id);
  EXPECT_EQ(listed, (std::set<std::string>{"vr-a", "vr-b", "vr-c"})) << "the map's work stays out";
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/viewfinder_work_sheet.png"));
  navigator->pop();
  settle();

  // The strip moves on to the next running one, and leaves with the last.
  common::finishActivity(centre, "vr-a", common::BackgroundWorkState::complete);
  settle();
  ASSERT_NE(host->strip(), nullptr);
  EXPECT_EQ(host->strip()->textLabel()->text(), QStringLiteral("Loading models +1 more"));
  EXPECT_LE(std::abs(host->geometry().center().x() - page->width() / 2), 1) << "placed anew at its new size";
  common::finishActivity(centre, "vr-b", common::BackgroundWorkState::complete);
  // A failed activity counts as ended just like a completed one, and with it the last of the
  // page's work is gone. The strip must leave at once, since the clock is not advanced here.
  common::finishActivity(centre, "vr-c", common::BackgroundWorkState::failed);
  settle();
  EXPECT_EQ(host->strip(), nullptr);
  EXPECT_TRUE(host->size().isEmpty());
}

}  // namespace
}  // namespace orvane::viewfinder
