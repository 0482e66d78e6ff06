#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/sky_search_views_registration.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "home/sky_search/ui/sky_search_target_panel.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/microtask_queue.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/ui/sky_framing_overlay.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::home {
namespace {

template <typename T>
T* childOf(QWidget* root) {
  // By dynamic_cast: the views declare no meta-object of their own.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

// The user's path: the viewfinder's rail opens the sky finder, whose Sun
// button searches the framed sky, and the results come up beside the view.
TEST(SkyFinderPath, TheViewfinderOpensTheFinderAndShowsTheSearchsResults) {
  std::optional<viewfinder::SkySearchViewsPort> saved = viewfinder::skySearchViewsPort.exchange(std::nullopt);
  registerSkySearchViews();
  SkySearchService::instance().clearSkySearch();
  QWidget window;
  window.resize(960, 600);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  new QVBoxLayout(&window);
  window.layout()->setContentsMargins(0, 0, 0, 0);
  geodata::clearHgtMemoryCaches();
  orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 7);
  map::cameraPinLocation().setValue(common::GeoPoint{46.5, 8.45});
  map::homeMapCameraState().cameraDirectionDeg.setValue(180);
  auto* page = new viewfinder::ViewfinderPage({.key = "vr"}, &window);
  window.layout()->addWidget(page);
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
  for (int i = 0; i < 4; ++i) {
    platform::drainMicrotasks();
    QApplication::processEvents();
  }
  QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("vr.sky_search")), Qt::LeftButton);
  QApplication::processEvents();
  auto* finder = childOf<viewfinder::SkyFramingOverlay>(page);
  ASSERT_NE(finder, nullptr);
  auto* panel = childOf<SkySearchTargetPanel>(finder);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/sky_finder_picker.png"));

  QTest::mouseClick(panel->buttons()[0], Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([] { return SkySearchService::instance().target().has_value(); }, 10000));
  EXPECT_EQ(*SkySearchService::instance().target(), SkySearchTarget::sun);
  ASSERT_TRUE(QTest::qWaitFor(
      [] {
        const SkySearchService& s = SkySearchService::instance();
        return (s.results() && !s.moreYearsPending()) || s.errorText();
      },
      180000));
  QApplication::processEvents();
  EXPECT_TRUE(finder->searchMode());
  auto* results = childOf<SkySearchResultsPane>(finder);
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->isVisible());
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/sky_finder_results.png"));

  // Closing the finder ends its search.
  QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("vr.sky_search")), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(SkySearchService::instance().target().has_value());
  delete page;
  map::cameraPinLocation().setValue(std::nullopt);
  map::homeMapCameraState().cameraDirectionDeg.setValue(0);
  geodata::clearHgtMemoryCaches();
  viewfinder::skySearchViewsPort.exchange(std::move(saved));
}

}  // namespace
}  // namespace orvane::home
