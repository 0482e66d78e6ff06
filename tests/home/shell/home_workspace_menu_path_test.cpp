/*
 * Walks a whole HomePage through the layout menu with mouse clicks: the viewfinder is switched on,
 * the menu button in its pane is pressed and the stacked layout is chosen. The choice lands in the
 * HomeWorkspaceState singleton, and the workspace view then shows it as a vertical axis. That
 * singleton outlives the window, so the test sets the arrangement and presentation again at its
 * end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/page/home_page.h"
#include "home/page/home_workspace_view.h"
#include "home/page/ports.h"
#include "home/shell/home_workspace_state.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "support/scoped_port_fill.h"
#include "support/solid_widget.h"

namespace orvane::home {
namespace {

// The user's path to the layout menu: the viewfinder switched on in a wide
// window, then the layout button of the viewfinder pane.
TEST(HomeWorkspaceMenuPath, TheViewfinderPaneOffersTheLayoutMenuThatRearrangesThePanes) {
  platform::ui::ManualAnimationClock clock;
  orvane::testing::ScopedPortFill views(homePageViewsPort, [](HomePageViewsPort& port) {
    port.buildMapView = [](bool) -> QWidget* {
      return new orvane::testing::SolidWidget(QColor(0x7d, 0x93, 0x78), nullptr);
    };
  });
  auto window = std::make_unique<QWidget>();
  window->resize(1400, 900);
  common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* navigator = new platform::ui::Navigator(window.get());
  navigator->resize(window->size());
  window->show();
  auto* page = new HomePage;
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
  // Repeats its steps because events and finished animations can queue more work. Pending
  // deleteLater deletions are sent by hand, as processEvents outside a running loop leaves them
  // waiting.
  const auto settle = [&] {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  settle();
  page->setViewfinderMode(true);
  settle();
  HomeWorkspaceView* workspace = page->workspaceView();
  ASSERT_NE(workspace, nullptr);
  // At 1400 by 900 the panes start side by side, so the vertical axis at the end can be put down
  // to the menu choice.
  ASSERT_EQ(workspace->layout().axis, WorkspaceAxis::horizontal);
  auto* button = workspace->pane(WorkspacePane::vr)->findChild<QAbstractButton*>("workspaceMenuButton");
  ASSERT_NE(button, nullptr) << "the viewfinder pane shows the layout button";
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
  auto* stacked = window->findChild<QAbstractButton*>("workspace_stacked");
  ASSERT_NE(stacked, nullptr) << "the menu is open";
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/home_workspace_menu_in_app.png"));
  QTest::mouseClick(stacked, Qt::LeftButton);
  settle();
  // Asked for again, so the checks do not rely on the pointer taken before the layout changed.
  ASSERT_NE(page->workspaceView(), nullptr);
  EXPECT_EQ(HomeWorkspaceState::instance().settings().arrangement, WorkspaceArrangement::stacked);
  EXPECT_EQ(page->workspaceView()->layout().axis, WorkspaceAxis::vertical);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/home_workspace_stacked_in_app.png"));

  // The window goes first, so no page is left to react when the settings are set back. The final
  // drain delivers what those setters queued before another test runs.
  window.reset();
  settle();
  HomeWorkspaceState& settings = HomeWorkspaceState::instance();
  setWorkspaceArrangement(settings, WorkspaceArrangement::automatic);
  setWorkspacePresentation(settings, WorkspacePresentation::map, WorkspacePane::map);
  platform::drainMicrotasks();
}

}  // namespace
}  // namespace orvane::home
