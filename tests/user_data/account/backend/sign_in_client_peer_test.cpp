/*
 * Runs the ticket flow of SignInClient against the backend peer. start() trades an authorization
 * code either for a finished request (false) or for a ticket that waits for a decision (true);
 * createAccount() or linkExistingAccount() then completes it. Client and AccountService work on
 * the same current user, so the tests check after the steps who is signed in and whether the
 * ticket is still held. Each test uses its own subject, hw-1 to hw-5, so no identity linked by one
 * test turns up in another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/sign_in_client.h"
#include "identity_peer.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::failureOf;
using orvane::testing::runTask;

// The HUAWEI ID ticket exchange against the backend peer, which plays HUAWEI's
// account server too (the authorization codes come from it).
class SignInClientPeerTest : public testing::BackendPeerTest {
 protected:
  void TearDown() override {
    // A sign-in starts the session trim without waiting for it: its reply is
    // let in before the service goes.
    if (service.currentUser()) runTask(service.trimSessions());
    // Replies still under way are delivered during these 200 ms while the service member is alive,
    // because members are destroyed only after TearDown() returns.
    testing::runLoopFor(std::chrono::milliseconds(200));
  }
  // The same subject stands for the same identity each time, which lets a test come back later as
  // a known user with a fresh code.
  std::string huaweiCode(const std::string& subject) {
    return testing::callAsProvider(peer(), "orvaneTestIssueHuaweiCode", {{"subject", subject}}).at("code");
  }

  // Declared before the service, so it is constructed first and destroyed last.
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
};

TEST_F(SignInClientPeerTest, ANewHuaweiIdCreatesAnAccountThenSignsInToItDirectly) {
  SignInClient client(service);
  EXPECT_TRUE(runTask(client.start(huaweiCode("hw-1"), "ohos")));
  EXPECT_TRUE(client.hasTicket());
  EXPECT_TRUE(client.canCreateAccount());
  EXPECT_FALSE(service.currentUser());

  runTask(client.createAccount());
  ASSERT_TRUE(service.currentUser());
  const std::string created = service.currentUser()->objectId;
  EXPECT_FALSE(client.hasTicket());

  // The session is dropped and the second client holds nothing from the first, so the account can
  // only be found again through the identity kept by the peer.
  runTask(service.clearStoredSession());
  SignInClient again(service);
  EXPECT_FALSE(runTask(again.start(huaweiCode("hw-1"), "ohos"))) << "the identity now belongs to an account";
  ASSERT_TRUE(service.currentUser());
  EXPECT_EQ(service.currentUser()->objectId, created);
}

TEST_F(SignInClientPeerTest, LinkingAnExistingAccountMayBeRetriedAfterAWrongPassword) {
  const CloudUser owner = testing::signUpOnPeer(service, "hwowner");
  SignInClient client(service);
  ASSERT_TRUE(runTask(client.start(huaweiCode("hw-2"), "ohos")));

  const auto refused = failureOf<CloudRequestException>(client.linkExistingAccount("hwowner", "wrong"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), codeValue(CloudErrorCode::objectNotFound));
  EXPECT_TRUE(client.hasTicket()) << "a refused completion keeps the ticket";
  EXPECT_FALSE(service.currentUser());

  // The ticket from the one start() above is used again here. The blanks around the name do not
  // spoil the match with "hwowner".
  runTask(client.linkExistingAccount("  hwowner ", testing::peerPassword("hwowner")));
  ASSERT_TRUE(service.currentUser());
  EXPECT_EQ(service.currentUser()->objectId, owner.objectId);
}

TEST_F(SignInClientPeerTest, ASignedInUserLinksTheHuaweiIdAndKeepsTheSession) {
  const CloudUser user = testing::signUpOnPeer(service, "hwlinker");
  runTask(service.adoptCloudUser(user));
  SignInClient client(service);
  // With a user signed in, start() links the identity at once and leaves no decision open, hence
  // false.
  EXPECT_FALSE(runTask(client.start(huaweiCode("hw-3"), "ohos")));
  EXPECT_EQ(service.currentUser(), user);
  EXPECT_EQ(runTask(service.callCloudFunction("orvaneHuaweiLinkStatus")), (json{{"linked", true}}));
}

TEST_F(SignInClientPeerTest, ASignOutBetweenTheStepsEndsTheFlowBeforeAnythingIsSent) {
  const CloudUser user = testing::signUpOnPeer(service, "hwleaver");
  runTask(service.adoptCloudUser(user));
  // Another account's identity: the backend asks a signed-in user nothing,
  // so the decision comes from a flow that began signed out.
  runTask(service.clearStoredSession());
  SignInClient client(service);
  ASSERT_TRUE(runTask(client.start(huaweiCode("hw-4"), "ohos")));
  // The flow began with no user and now finds one, so createAccount() must stop with
  // accountChanged and leave this user in place.
  runTask(service.adoptCloudUser(user));

  const auto changed = failureOf<CloudRequestException>(client.createAccount());
  ASSERT_TRUE(changed);
  EXPECT_STREQ(changed->what(), "Account changed.");
  EXPECT_EQ(changed->code(), codeValue(CloudErrorCode::accountChanged));
  EXPECT_EQ(service.currentUser(), user);
}

TEST_F(SignInClientPeerTest, ACancelWhileTheCompletionRunsAdoptsNothing) {
  SignInClient client(service);
  ASSERT_TRUE(runTask(client.start(huaweiCode("hw-5"), "ohos")));
  // The task is kept instead of run to its end, so that cancel() comes before its result is taken.
  auto completion = client.createAccount();
  client.cancel();
  EXPECT_TRUE(failureOf<CloudRequestException>(std::move(completion)));
  EXPECT_FALSE(service.currentUser());
  // The cancelled client cannot be completed later either; it fails with the same code as a change
  // of account.
  const auto expired = failureOf<CloudRequestException>(client.createAccount());
  ASSERT_TRUE(expired);
  EXPECT_EQ(expired->code(), codeValue(CloudErrorCode::accountChanged));
}

}  // namespace
}  // namespace orvane::user_data
