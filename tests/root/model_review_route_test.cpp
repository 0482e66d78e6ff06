/*
 * Builds the root view by hand, with localisation, menu, community module and routes registered
 * before anything is opened. It then calls two port functions as the menu and the notification
 * settings would, and looks at the navigator's current page after each. Both pages must open and
 * show their closed state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <memory>

#include "community/community_module.h"
#include "community/feedback/ui/model_review_queue_page.h"
#include "community/feedback/ui/my_submissions_page.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "home/menu/home_menu_registration.h"
#include "root/startup/install_l10n.h"
#include "root/startup/register_routes.h"
#include "support/in_memory_secure_store.h"
#include "user_data/home_menu/ports.h"
#include "user_data/reminders/ports.h"

namespace orvane::root {
namespace {

// The model review pages in the application's root view: the staff queue as
// the home menu's staff entry opens it, the user's submissions as the
// notification settings open them. Nobody is signed in, so both stay closed.
TEST(ModelReviewRoute, ThePagesOpenFromTheMenuAndTheNotificationSettings) {
  orvane::testing::ScopedInMemorySecureStore keyring;
  // Declared before the root, so it is destroyed after the widgets that may still be animating.
  platform::ui::ManualAnimationClock clock;
  installL10nPorts();
  home::registerHomeMenu();
  community::registerCommunityModule();
  auto root = std::make_unique<AppRoot>();
  root->resize(520, 900);
  provideRootLocalization(root.get());
  registerRoutes(root->navigator().routeRegistry());
  root->show();
  const auto settle = [&] {
    // One round can queue work for the next, such as a microtask that starts a transition, so
    // several are run. Deferred deletes are sent explicitly because processEvents does not deliver
    // them.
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

  // Stops the test here if no function was installed, before an empty one is called.
  ASSERT_TRUE(user_data::homeMenuCardsPort.get().openModelReviewPage);
  user_data::homeMenuCardsPort.get().openModelReviewPage(home);
  settle();
  auto* queue = dynamic_cast<community::ModelReviewQueuePage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(queue, nullptr);
  EXPECT_FALSE(queue->state().canReviewModels());
  EXPECT_NE(queue->findChild<QLabel*>("modelReviewDenied"), nullptr);
  // Back to the home widget, so the next current page can only come from the second opener.
  root->navigator().pop();
  settle();

  ASSERT_TRUE(user_data::notificationFeedbackPort.get().openSubmittedModels);
  user_data::notificationFeedbackPort.get().openSubmittedModels(home);
  settle();
  auto* mine = dynamic_cast<community::MySubmissionsPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(mine, nullptr);
  EXPECT_NE(mine->findChild<QLabel*>("mySubmissionsUnavailable"), nullptr);
  root->navigator().pop();
  settle();
}

}  // namespace
}  // namespace orvane::root
