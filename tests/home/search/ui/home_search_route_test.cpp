/*
 * Walks the whole path of the search button in one window: push a home page, open the search
 * through its registered route, type coordinates, pick the only result, and check that the sheet
 * is gone and the query is in the history. A manual animation clock and the settle helper bring
 * animations, microtasks and Qt events to rest between the steps.
 */
#include "home/search/ui/routes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/rail/home_actions.h"
#include "home/search/sheet/map_search_history.h"
#include "home/search/ui/home_search_sheet.h"
#include "home/search/ui/search_result_row.h"
#include "home/shell/home_page_slot.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "support/solid_widget.h"

namespace orvane::home {
namespace {

// The search button's path: the root navigator over a stand-in home map, the
// search route registered as the application registers it.
TEST(HomeSearchRoute, TheSearchButtonOpensTheSheetOverTheMap) {
  // The history lives in the preferences and in a singleton, so both are reset before the sheet
  // reads them.
  platform::Preferences::instance().remove(MapSearchHistory::kPreferenceKey);
  MapSearchHistory::instance().resetForTesting();
  platform::ui::ManualAnimationClock clock;
  QWidget window;
  window.resize(480, 800);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* overlay = new platform::ui::OverlayHost(&window);
  overlay->resize(window.size());
  auto* navigator = new platform::ui::Navigator;
  overlay->setContent(navigator);
  registerHomeSearchRoutes(navigator->routeRegistry());
  window.show();
  auto* home = new orvane::testing::SolidWidget(QColor(0x7d, 0x93, 0x78), nullptr);
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
  // Runs several rounds because one stage can queue work for another, as when a finished animation
  // closes a route.
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      // processEvents does not deliver deferred deletions posted at this level. They are sent by
      // hand, or the closed sheet would still be found as a child.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  settle();
  setCurrentHomePage(home);

  openHomeSearch(home);
  settle();
  auto* sheet = window.findChild<HomeSearchSheet*>("homeSearchSheet");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  // 62 % of 800 is 496, so the sheet's top edge lies near 304, above the middle at 400.
  EXPECT_LT(sheet->mapTo(&window, QPoint(0, 0)).y(), window.height() / 2) << "the sheet stands at 62 % of the height";

  sheet->field()->setPlainText("46.5, 7.25");
  settle();
  sheet->rebuildNow();
  settle();
  ASSERT_EQ(sheet->rows().size(), 1u);
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/home_search_from_rail.png"));

  // Picking the place closes the sheet.
  sheet->rows().front()->tap();
  settle();
  EXPECT_EQ(window.findChild<HomeSearchSheet*>("homeSearchSheet"), nullptr);
  EXPECT_EQ(MapSearchHistory::instance().entries().front(), "46.5, 7.25");
  // Cleared before the route goes, so the current home page does not keep pointing at a removed
  // widget.
  setCurrentHomePage(nullptr);
  // The stand-in home's route ends with the test, so that nothing waits on it.
  navigator->removeRoute(*navigator->currentRoute());
  settle();
}

}  // namespace
}  // namespace orvane::home

