/*
 * Puts the application's root view together by hand, without the full start-up, and checks that
 * the desktop menu's openTutorials action leads to the fetched list. The server's address, the
 * ports and the routes are set up first, then a plain widget is pushed as the page from which the
 * action is called. A local server supplies one post, and a manual clock drives the animations.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "common/widgets/view_test_support.h"
#include "home/desktop_menu/ports.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "home/menu/home_menu_registration.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"
#include "user_data/tutorials/tutorial_service.h"
#include "user_data/tutorials/ui/tutorials_page.h"

namespace orvane::root {
namespace {

// The Help menu's Tutorials entry and the home menu's "TutorialsPage" route
// open the tutorials list in the application's root view.
TEST(TutorialsPath, TheHelpMenuEntryOpensTheTutorialsList) {
  testing::LocalHttpServer server;
  server.route("GET", "/api/tutorials",
               {.headers = {{"Content-Type", "application/json"}},
                .body = R"({"categories": [{"id": "all", "label": "All"}], "posts": [{"slug": "a", "title": "First light",
                           "categoryId": "article", "webUrl": "https://orvane.app/t/a"}]})"});
  platform::Preferences::instance().setString(user_data::kTutorialsBaseUrlKey, server.baseUrl());
  platform::ui::ManualAnimationClock clock;
  installL10nPorts();
  home::registerHomeMenu();
  auto root = std::make_unique<AppRoot>();
  root->resize(460, 800);
  provideRootLocalization(root.get());
  registerRoutes(root->navigator().routeRegistry());
  ASSERT_TRUE(root->navigator().routeRegistry().contains(user_data::kTutorialsRouteName));
  root->show();
  // Four rounds, because microtasks and events handled in one round can queue work for the next.
  // Deferred deletions are sent explicitly, as processEvents leaves them waiting.
  const auto settle = [&] {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  // A bare widget stands in for the home page and is also the context passed to the action.
  auto* home = new QWidget;
  platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(home)));
  settle();

  const auto& open = home::desktopMenuPagesPort.get().openTutorials;
  ASSERT_TRUE(open);
  open(home);
  user_data::TutorialsPage* page = nullptr;
  // The list's progress indicator turns until the answer comes: the clock
  // moves on by steps instead of settling.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    clock.advance(std::chrono::milliseconds(100));
    platform::drainMicrotasks();
    // Until the new route is on top the cast gives null, so the poll goes on.
    page = dynamic_cast<user_data::TutorialsPage*>(root->navigator().currentRoute()->page());
    return page != nullptr && page->cards().size() == 1;
  }));
  EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/tutorials_in_app.png"));

  // The root goes first, so that settle can run what its destruction queued while the clock and
  // the server still exist.
  root.reset();
  settle();
  platform::Preferences::instance().remove(user_data::kTutorialsBaseUrlKey);
}

}  // namespace
}  // namespace orvane::root
