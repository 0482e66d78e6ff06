#include <gtest/gtest.h>

#include "home/banners/home_banner_center.h"
#include "home/banners/session_expired_banner.h"
#include "platform/core/microtask_queue.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::home {
namespace {

using orvane::testing::runTask;

// The backend's own refusal of the session (code 209) reaches the home page
// as the banner that asks the user to sign in again.
class SessionExpiredBannerPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  orvane::testing::ScopedInMemorySecureStore keyring;
  user_data::AccountService account;
  HomeBannerCenter center;
  SessionExpiredBannerWatcher watcher{account, center, [](QWidget*) {}};
};

TEST_F(SessionExpiredBannerPeerTest, ASessionTheBackendEndedTurnsIntoTheSignInBanner) {
  const user_data::CloudUser user = orvane::testing::signUpOnPeer(account, "expiring");
  runTask(account.adoptCloudUser(user));
  account.listeners().notifyChanged();
  platform::drainMicrotasks();
  // The session ends on the backend, as when it is revoked elsewhere.
  runTask(account.sendAccountRequest({.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));
  EXPECT_FALSE(center.has(kSessionExpiredBannerId)) << "the session is still held here";

  EXPECT_EQ(runTask(account.refreshCurrentUser()), std::nullopt);
  platform::drainMicrotasks();
  EXPECT_EQ(account.sessionExpiredCount(), 1);
  ASSERT_NE(center.top(), nullptr);
  EXPECT_EQ(center.top()->id, kSessionExpiredBannerId);

  // Signing in again takes the banner away.
  runTask(account.signInWithPassword("expiring", orvane::testing::peerPassword("expiring")));
  platform::drainMicrotasks();
  EXPECT_FALSE(center.has(kSessionExpiredBannerId));
}

}  // namespace
}  // namespace orvane::home
