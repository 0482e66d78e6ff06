/*
 * Opens the community page through the two ports the menus use, inside a real application root.
 * Ports, localization and routes are set up first, then a plain home page is pushed, and each port
 * call is followed by a look at the navigator's current route. Animations run on a manual clock,
 * so the test itself must drive clock, microtasks and events for anything to move on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "common/widgets/cards/ports.h"
#include "common/widgets/view_test_support.h"
#include "community/feedback/ui/community_page.h"
#include "home/desktop_menu/ports.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_ports.h"
#include "root/startup/register_routes.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

// The community page as the home menu's "Forum & Feedback" entry and the
// Help menu open it in the application: no backend is set, so the board
// shows its error panel.
TEST(CommunityRoute, TheMenusOpenTheCommunityPage) {
  // Declared before the root, so it is still there when the root and its animations go.
  platform::ui::ManualAnimationClock clock;
  installPorts();
  auto root = std::make_unique<AppRoot>();
  root->resize(420, 720);
  provideRootLocalization(root.get());
  registerRoutes(root->navigator().routeRegistry());
  root->show();
  // Work of one kind can start work of another: a finished animation may queue a microtask, and
  // that may post an event or a deletion. Four passes let such chains run out.
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  auto* home = new QWidget;
  platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(home)));
  settle();

  common::cardsHomePort.get().openFeedback(home, common::FeedbackKind::general, "home_menu_community");
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return dynamic_cast<community::CommunityPage*>(root->navigator().currentRoute()->page()) != nullptr;
  }));
  auto* page = dynamic_cast<community::CommunityPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(page, nullptr) << "the home menu's entry opens the community page";
  // The message appears once the load has failed, which can come later than the page itself, so
  // the loop settles until the label exists.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return page->findChild<QLabel*>("community-state-message") != nullptr;
  }));
  EXPECT_EQ(page->findChild<QLabel*>("community-state-message")->text(), "Couldn't load your previous feedback.");
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/community_in_app_error.png"));

  // Goes back to the home page first; otherwise the check below could be met by the community page
  // that is already open.
  root->navigator().pop();
  settle();
  home::desktopMenuPagesPort.get().openCommunity(home);
  settle();
  EXPECT_NE(dynamic_cast<community::CommunityPage*>(root->navigator().currentRoute()->page()), nullptr)
      << "the Help menu's item opens it too";

  // The root is destroyed by hand so that the last settle() can carry out deletions it leaves
  // behind while the clock still exists.
  root.reset();
  settle();
}

}  // namespace
}  // namespace orvane::root
