/*
 * Follows a browser sign-in from its start to the signed-in account in its three outcomes: a new
 * account, a link to the user already signed in, and a link to an existing account by its
 * password. Each flow begins, is authorized with a subject, and is then polled for the next step.
 * Whether the poll ends in done or in chooseAccount depends on who is signed in and on whether the
 * backend already knows the subject.
 */
#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session.h"
#include "user_data/account/cloud_request_exception.h"
#include "identity_peer.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The browser sign-in with Apple, Google and WeChat against the backend peer;
// the test plays the provider that tells the backend of the authorization.
class AccountSessionFlowPeerTest : public testing::BackendPeerTest {
 protected:
  void TearDown() override {
    // A sign-in starts the session trim without waiting for it: its reply is
    // let in before the service goes.
    if (service.currentUser()) runTask(service.trimSessions());
    testing::runLoopFor(std::chrono::milliseconds(200));
  }
  // What the user's authorization in the browser brings the backend.
  void authorize(const AccountSession& flow, const std::string& subject) {
    // The address exists only after begin(), so a flow must have begun before it can be
    // authorized.
    const QUrl url(QString::fromStdString(flow.authorizationUri().value_or("")));
    // The address carries the flow's id in its query; it ties the authorization to the flow that
    // is being polled.
    const std::string flowId = QUrlQuery(url).queryItemValue("flow").toStdString();
    testing::callAsProvider(peer(), "orvaneTestAuthorizeIdentity", {{"flowId", flowId}, {"subject", subject}});
  }
  // Asked through the service, so the answer is about the user signed in at that moment.
  json identityStatus() { return runTask(service.callCloudFunction("orvaneIdentityStatus")); }

  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
};

TEST_F(AccountSessionFlowPeerTest, ANewIdentityBecomesAnAccountThatItSignsInToLater) {
  AccountSession flow(service, FederatedProvider::apple);
  runTask(flow.begin());
  ASSERT_TRUE(flow.authorizationUri());
  EXPECT_EQ(QUrl(QString::fromStdString(*flow.authorizationUri())).host(), "appleid.apple.com");
  EXPECT_EQ(runTask(flow.poll()), FederatedStep::pending);

  authorize(flow, "apple-subject-1");
  // The subject is unknown to the backend and nobody is signed in, so the user has to choose an
  // account.
  EXPECT_EQ(runTask(flow.poll()), FederatedStep::chooseAccount);
  runTask(flow.createAccount());
  ASSERT_TRUE(service.currentUser());
  const std::string created = service.currentUser()->objectId;
  EXPECT_EQ(identityStatus()["apple"], (json{{"available", true}, {"linked", true}}));

  // Signs out locally first, so that the second flow has to find the account by its identity
  // alone.
  runTask(service.clearStoredSession());
  AccountSession again(service, FederatedProvider::apple);
  runTask(again.begin());
  authorize(again, "apple-subject-1");
  // The subject is linked by now, so the same poll goes straight to done.
  EXPECT_EQ(runTask(again.poll()), FederatedStep::done);
  ASSERT_TRUE(service.currentUser());
  EXPECT_EQ(service.currentUser()->objectId, created);
}

TEST_F(AccountSessionFlowPeerTest, ASignedInUserLinksTheIdentityAndKeepsTheSession) {
  const CloudUser user = testing::signUpOnPeer(service, "linker");
  // With a user signed in, the poll below links the identity directly and asks for no choice.
  runTask(service.adoptCloudUser(user));
  AccountSession flow(service, FederatedProvider::google);
  runTask(flow.begin());
  authorize(flow, "google-subject-1");
  EXPECT_EQ(runTask(flow.poll()), FederatedStep::done);
  // Compares the whole user, token included, so a replaced session would show.
  EXPECT_EQ(service.currentUser(), user);
  EXPECT_EQ(identityStatus()["google"]["linked"], true);
}

TEST_F(AccountSessionFlowPeerTest, AnIdentityIsLinkedToAnExistingAccountByItsPassword) {
  // Signing up does not sign the service in, so the flow still ends in chooseAccount.
  const CloudUser owner = testing::signUpOnPeer(service, "existing");
  AccountSession flow(service, FederatedProvider::wechat);
  runTask(flow.begin());
  authorize(flow, "wechat-subject-1");
  ASSERT_EQ(runTask(flow.poll()), FederatedStep::chooseAccount);
  runTask(flow.linkExistingAccount("existing", testing::peerPassword("existing")));
  ASSERT_TRUE(service.currentUser());
  EXPECT_EQ(service.currentUser()->objectId, owner.objectId);
  EXPECT_EQ(identityStatus()["wechat"]["linked"], true);
}

}  // namespace
}  // namespace orvane::user_data
