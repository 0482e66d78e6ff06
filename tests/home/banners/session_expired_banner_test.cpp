/*
 * Checks that a rise in the account's count of expired sessions becomes the sign-in banner, and
 * that the banner goes once someone is signed in. The fixture joins an account service, over an
 * in-memory key store, to a banner centre through the watcher. Each step changes the account and
 * then drains the microtasks, so that the watcher has reacted before the centre is read. The last
 * test puts a strip on the same centre and presses the banner's button.
 */
#include "home/banners/session_expired_banner.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/ui/home_banner_card.h"
#include "home/banners/ui/home_banner_strip.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

class SessionExpiredBannerTest : public ::testing::Test {
 protected:
  // Adopts a made-up user directly, without a request to sign in. The order matters: the user is
  // stored first, then the listeners are told, and draining lets the watcher respond before the
  // caller checks anything.
  void signIn(const std::string& name) {
    runTask(account.adoptCloudUser({.objectId = "id-" + name, .username = name, .sessionToken = "r:" + name}));
    account.listeners().notifyChanged();
    platform::drainMicrotasks();
  }
  // The backend refused the current session (code 209).
  void sessionRefused() {
    // The raised count sets this apart from logout(), which also ends the session but must not
    // bring up the banner.
    runTask(account.clearStoredSession(/*raiseExpiredCount=*/true));
    platform::drainMicrotasks();
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  user_data::AccountService account;
  HomeBannerCenter center;
  int signInOpened = 0;
  // Declared after the account and the centre it refers to, so it is built last and destroyed
  // before them.
  SessionExpiredBannerWatcher watcher{account, center, [this](QWidget*) { ++signInOpened; }};
};

TEST_F(SessionExpiredBannerTest, ARefusedSessionAsksToSignInAgainUntilSomeoneIsSignedIn) {
  signIn("ada");
  EXPECT_FALSE(center.has(kSessionExpiredBannerId));
  sessionRefused();
  ASSERT_NE(center.top(), nullptr);
  EXPECT_EQ(center.top()->id, kSessionExpiredBannerId);
  EXPECT_EQ(center.top()->priority, 1);
  EXPECT_TRUE(center.isBannerAttentionShown());

  signIn("ada");
  EXPECT_FALSE(center.has(kSessionExpiredBannerId)) << "signed in again";
}

TEST_F(SessionExpiredBannerTest, ASignOutOfTheUsersOwnIsNoExpiry) {
  signIn("bea");
  runTask(account.logout());
  platform::drainMicrotasks();
  EXPECT_FALSE(center.has(kSessionExpiredBannerId));
  // Another notification with the count unchanged posts nothing either.
  account.listeners().notifyChanged();
  platform::drainMicrotasks();
  EXPECT_FALSE(center.has(kSessionExpiredBannerId));
}

TEST_F(SessionExpiredBannerTest, AnExpiryBeforeTheWatcherStartedCountsAsSeen) {
  signIn("cy");
  sessionRefused();
  HomeBannerCenter later;
  // This watcher starts when the count has already been raised, so the notification below brings
  // it no new rise and its own centre stays empty.
  SessionExpiredBannerWatcher lateWatcher(account, later, [](QWidget*) {});
  account.listeners().notifyChanged();
  platform::drainMicrotasks();
  EXPECT_FALSE(later.has(kSessionExpiredBannerId));
}

TEST_F(SessionExpiredBannerTest, TheSignInActionDismissesTheBannerAndOpensTheSignIn) {
  signIn("dee");
  sessionRefused();
  QWidget window;
  window.resize(460, 180);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* view = new HomeBannerStrip(center, &window);
  view->setGeometry(10, 10, 440, 150);
  window.show();
  // The banner was posted with its attention on before the strip was made, so the card is there at
  // once and no animation has to run.
  ASSERT_EQ(view->shownId(), kSessionExpiredBannerId);
  const QList<BannerActionButton*> buttons = view->card()->actionButtons();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->text(), "Sign in");
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("homeBannerTitle"))->property("text").toString(),
            "Sign in again");
  view->resize(view->width(), view->heightForWidth(view->width()));
  EXPECT_TRUE(view->grab().save(common::testing::snapshotDir() + "/home_banner_session_expired.png"));
  // The action and the dismissal both happen within the click, so the checks need no event loop.
  buttons[0]->click();
  EXPECT_EQ(signInOpened, 1);
  EXPECT_FALSE(center.has(kSessionExpiredBannerId));

  // A sign-in forgets the dismissal: the next expiry shows the banner again.
  signIn("dee");
  sessionRefused();
  EXPECT_TRUE(center.has(kSessionExpiredBannerId));
  // Runs queued deletions while the window and its strip still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace orvane::home
