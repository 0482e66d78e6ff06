/*
 * Drives feedback push through the application's root view, with an in-memory secure store and a
 * hand-driven animation clock. One test runs the start-up hook and presses the notification
 * switches, then checks the shown message and the stored preferences. The other feeds parsed push
 * messages to the home page's handlers and follows the result as a return value, an opened page or
 * a snack message. The fixture registers the services before it builds the root, and keeps a
 * messenger on the home page where the notices are read back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <memory>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "community/community_module.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_push_service.h"
#include "community/feedback/ui/my_submissions_page.h"
#include "home/page/home_push_handlers.h"
#include "home/viewfinder_community_registration.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/app_root.h"
#include "root/locales/root_localization.h"
#include "root/startup/community_to_home.h"
#include "root/startup/install_l10n.h"
#include "home/update_check/feedback_push_start.h"
#include "root/startup/register_routes.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/reminders/notification_settings.h"
#include "user_data/reminders/ui/routes.h"

namespace orvane::root {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Push on this desktop build, in the application's root view: the start-up
// hook leaves the service off, the notification settings' push switches
// (wired to the service) answer that push is not available and change
// nothing, and the home page's tap handler opens a model review result on
// the submissions page by its route.
class FeedbackPushRoute : public ::testing::Test {
 protected:
  // The ports and services are connected before the root exists, and the routes are registered
  // before a test pushes by name. The messenger is attached to the home widget before that widget
  // is pushed as the first route.
  void SetUp() override {
    installL10nPorts();
    community::registerCommunityModule();
    home::registerViewfinderAndCommunityServices();
    connectCommunityToHome();
    root = std::make_unique<AppRoot>();
    root->resize(460, 900);
    provideRootLocalization(root.get());
    registerRoutes(root->navigator().routeRegistry());
    root->show();
    home = new QWidget;
    messenger = std::make_unique<common::SnackBarMessenger>(home);
    platform::runDetached(root->navigator().push(std::make_unique<platform::ui::PageRoute>(home)));
    settle();
  }
  // The messenger goes first because it is attached to the home widget, which the root's navigator
  // holds. The notification settings are a shared instance, so they are reset to keep one test's
  // state out of the next.
  void TearDown() override {
    messenger.reset();
    root.reset();
    user_data::NotificationSettings::instance().resetForTesting();
  }
  // Repeats the round because one kind of work can queue another: an animation's end may resume a
  // task, which may post events or deferred deletes.
  void settle() {
    for (int i = 0; i < 6; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  QWidget* top() const { return root->navigator().currentRoute()->page(); }
  // Reads the messenger of the home page. An empty string means that no message is showing.
  QString shown() const { return messenger->current() ? messenger->current()->text() : QString(); }
  // Looks up the messenger that serves the given widget, for pages other than home. A missing
  // messenger and a missing message both give an empty string.
  static QString shownOn(const QWidget* view) {
    const common::SnackBarMessenger* near = common::SnackBarMessenger::of(view);
    return near != nullptr && near->current() != nullptr ? near->current()->text() : QString();
  }
  void snapshot(const char* name) {
    settle();
    EXPECT_TRUE(root->grab().save(common::testing::snapshotDir() + "/push_" + name + ".png")) << name;
  }

  // Members are destroyed in reverse order, so the store and the clock, declared before the root,
  // outlive it.
  orvane::testing::ScopedInMemorySecureStore keyring;
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<AppRoot> root;
  // Not owned by the fixture: the widget is handed to its PageRoute in SetUp.
  QWidget* home = nullptr;
  std::unique_ptr<common::SnackBarMessenger> messenger;
};

TEST_F(FeedbackPushRoute, TheStartLeavesPushOffAndTheSwitchesSaySo) {
  // Runs the hook to its end, so the service's flags below are its final state and not one caught
  // halfway.
  runTask(home::startFeedbackPushAfterRestore());
  auto& service = community::feedbackPushService();
  EXPECT_FALSE(service.harmonyOs());
  EXPECT_FALSE(service.started());
  EXPECT_FALSE(service.registered().value());

  platform::runDetached(root->navigator().pushNamed(user_data::kNotificationSettingsRoute));
  settle();
  QWidget* page = top();
  ASSERT_EQ(page->objectName(), "notificationSettingsPage");
  snapshot("notification_switches");
  for (const char* kind : {"feedbackReply", "followedDiscussion", "modelReview", "appUpdates"}) {
    // The bells are named after their kind, for example "bell-modelReview".
    auto* bell = page->findChild<QToolButton*>(QString("bell-") + kind);
    ASSERT_NE(bell, nullptr) << kind;
    EXPECT_FALSE(bell->isChecked()) << kind;
  }
  // Three of the four switches are pressed; followedDiscussion is checked above for its initial
  // state only.
  for (const char* kind : {"feedbackReply", "modelReview", "appUpdates"}) {
    // Hides the previous kind's message, which would otherwise satisfy the wait below before this
    // click has been answered.
    if (auto* near = common::SnackBarMessenger::of(top())) near->hideCurrent();
    top()->findChild<QToolButton*>(QString("bell-") + kind)->click();
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      settle();
      // The bell is looked up again in each round, so the test does not rely on the same button
      // surviving the change.
      auto* bell = top()->findChild<QToolButton*>(QString("bell-") + kind);
      return bell != nullptr && bell->isEnabled() && !shownOn(top()).isEmpty();
    })) << kind;
    // Compared with the localized text for the key, so a change of wording does not break the
    // test.
    EXPECT_EQ(shownOn(top()), common::viewMessage(top(), "feedback_push_unavailable")) << kind;
    EXPECT_FALSE(top()->findChild<QToolButton*>(QString("bell-") + kind)->isChecked()) << kind;
  }
  snapshot("notification_switch_unavailable");
  auto& prefs = platform::Preferences::instance();
  for (const char* key : {community::kFeedbackPushOptInKey, community::kFeedbackPushInstallationKey,
                          community::kFeedbackPushSequenceKey}) {
    // The keys must be absent, not merely false: a refused switch may not leave an opt-in, an
    // installation or a sequence behind.
    EXPECT_FALSE(prefs.containsKey(key)) << key;
  }
  EXPECT_FALSE(user_data::NotificationSettings::instance().storedNotificationFlag(user_data::NotificationKind::modelReview));
}

TEST_F(FeedbackPushRoute, TheHomeTapHandlerRoutesEachKind) {
  // With nobody signed in, the guest id stands for this device as owner. Messages carrying it
  // count as its own, and those with another ownerId as someone else's.
  const std::string me = runTask(community::feedbackGuestId());  // nobody is signed in
  // Sends the map through the real parser and then the tap handler. True means that the tap has
  // been dealt with, even if nothing opened; false means that it stays pending.
  const auto tap = [&](json map) {
    return runTask(home::handlePushTap(home, community::parseFeedbackPushMessage(map)));
  };
  // A review result for this device opens the submissions with its marker open.
  EXPECT_TRUE(tap({{"type", "model_review_result"}, {"markerId", "Marker7"}, {"modelId", "Model1"},
                   {"messageId", "m1"}, {"ownerId", me}}));
  settle();
  auto* mine = dynamic_cast<community::MySubmissionsPage*>(top());
  ASSERT_NE(mine, nullptr);
  // The marker id from the message must reach the page as an expanded entry.
  EXPECT_TRUE(mine->expanded().contains("Marker7"));
  // Returns to the home page, so that the next taps start from there.
  root->navigator().pop();
  settle();
  // Another owner's approval: unavailable, handled.
  EXPECT_TRUE(tap({{"type", "model_approved"}, {"markerId", "Marker7"}, {"modelId", "Model1"},
                   {"messageId", "m2"}, {"ownerId", "someone"}}));
  // The refusal is shown on the home page's messenger, so shown() is enough here.
  EXPECT_EQ(shown(), common::viewMessage(home, "model_approval_unavailable"));
  // Another owner's update notice is dropped; a reply whose conversation cannot be fetched stays pending.
  EXPECT_TRUE(tap({{"type", "app_update"}, {"releaseId", std::string(32, 'f')}, {"messageId", "m3"}, {"ownerId", "x"}}));
  // This message does belong to the device, so the false result comes from the failed fetch and
  // not from the owner check.
  EXPECT_FALSE(tap({{"type", "feedback_reply"}, {"ideaId", "Post1"}, {"messageId", "m4"}, {"ownerId", me}}));
  EXPECT_EQ(shown(), common::viewMessage(home, "feedback_previous_submissions_error"));

  // A message arriving in the foreground shows its kind with an Open action.
  home::showPushForeground(home, community::parseFeedbackPushMessage(
                                     {{"type", "model_approved"}, {"markerId", "Marker7"}, {"modelId", "Model1"},
                                      {"messageId", "m5"}, {"ownerId", me}}));
  settle();
  // The messages before this one had other texts, so a match shows that the new notice has
  // replaced them.
  EXPECT_EQ(shown(), common::viewMessage(home, "model_approval_notification"));
  snapshot("foreground_notice");
}

}  // namespace
}  // namespace orvane::root
