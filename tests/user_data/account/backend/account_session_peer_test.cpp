#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_rest_client.h"
#include "common/backend/ports.h"
#include "platform/core/http_client.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/peer_accounts.h"
#include "support/in_memory_secure_store.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// The stored session against the real backend: what a relaunch restores is a
// session the backend still honours, and the backend's refusal of it ends it.
class AccountSessionPeerTest : public testing::BackendPeerTest {
 protected:
  // Signs up on the backend as a client would and answers the new user.
  CloudUser signUp(const std::string& username) {
    return orvane::testing::signUpOnPeer(service, username);
  }
  // Another sign-in of the same user: a second session of its own.
  std::string signInAgain(const std::string& username) {
    const json reply = runTask(service.backendRequest("POST", "/login",
                                                      json{{"username", username}, {"password", orvane::testing::peerPassword(username)}}));
    return reply.at("sessionToken");
  }

  AccountService& relaunch() {
    platform::Preferences::instance().flush();
    platform::Preferences::reopenForTesting();
    next.emplace();
    runTask(next->restoreSession());
    return *next;
  }

  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  std::optional<AccountService> next;
};

TEST_F(AccountSessionPeerTest, ARestoredSessionIsHonouredAndCarriedByBackendRequests) {
  const CloudUser user = signUp("relaunched");
  runTask(service.persistCurrentUser(user));

  AccountService& restarted = relaunch();
  ASSERT_TRUE(restarted.currentUser());
  const json me = runTask(restarted.backendRequest("GET", "/users/me", std::nullopt,
                                                   restarted.currentUser()->sessionToken));
  EXPECT_EQ(me.at("objectId"), user.objectId);
  EXPECT_EQ(me.at("username"), "relaunched");

  // The requests of other features present the same session.
  const platform::HttpResponse viaHeaders =
      runTask(platform::HttpClient().get(peer().baseUrl() + "/users/me", restarted.buildBackendHeaders()));
  ASSERT_EQ(viaHeaders.status, 200) << viaHeaders.body;
  EXPECT_EQ(json::parse(viaHeaders.body).at("objectId"), user.objectId);

  testing::ScopedPortFill<common::BackendUserDataPort> account(
      common::backendUserDataPort, [&](common::BackendUserDataPort& port) {
        port.signedInUser = [&]() -> std::optional<common::SignedInUser> {
          return common::SignedInUser{.objectId = restarted.currentUser()->objectId,
                                      .sessionToken = restarted.currentUser()->sessionToken};
        };
      });
  // Readable only by its author: fetched back only with the author's session.
  const std::string noteId = runTask(common::BackendRestClient().createBackendObject(
      "Note", {{"text", "private"}, {"ACL", {{user.objectId, {{"read", true}, {"write", true}}}}}}));
  EXPECT_EQ(runTask(common::BackendRestClient().fetchBackendObject("Note", noteId, "text")).at("text"), "private");
}

TEST_F(AccountSessionPeerTest, TheBackendsRefusalOfTheCurrentSessionDropsIt) {
  const CloudUser user = signUp("refused");
  runTask(service.persistCurrentUser(user));
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });
  // The session ends on the backend (signed out on another device).
  runTask(service.backendRequest("POST", "/logout", std::nullopt, user.sessionToken));
  ASSERT_TRUE(service.currentUser()) << "a logout of the session is no refusal";

  const auto error = testing::failureOf<CloudRequestException>(
      service.backendRequest("GET", "/users/me", std::nullopt, user.sessionToken));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), kBackendInvalidSession);
  EXPECT_STREQ(error->what(), "Invalid session token");
  platform::drainMicrotasks();
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.droppedSessionCount(), 1);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(keyring.values().contains(kSessionTokenKey));
  EXPECT_EQ(relaunch().lastUsername(), "refused");
  EXPECT_FALSE(next->currentUser());
}

TEST_F(AccountSessionPeerTest, ARefusedOlderTokenLeavesTheCurrentSessionAlone) {
  const CloudUser user = signUp("older");
  CloudUser current = user;
  current.sessionToken = signInAgain("older");
  runTask(service.persistCurrentUser(current));
  runTask(service.backendRequest("POST", "/logout", std::nullopt, user.sessionToken));

  const auto error = testing::failureOf<CloudRequestException>(
      service.backendRequest("GET", "/users/me", std::nullopt, user.sessionToken));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), kBackendInvalidSession);
  EXPECT_EQ(service.currentUser(), current);
  EXPECT_EQ(service.droppedSessionCount(), 0);
  EXPECT_EQ(runTask(service.backendRequest("GET", "/users/me", std::nullopt, current.sessionToken)).at("username"),
            "older");
}

TEST_F(AccountSessionPeerTest, SigningOutEndsTheSessionOnTheBackendToo) {
  const CloudUser user = signUp("leaving");
  runTask(service.persistCurrentUser(user));

  runTask(service.signOut());
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.droppedSessionCount(), 0);
  EXPECT_EQ(service.lastUsername(), "leaving");
  const auto error = testing::failureOf<CloudRequestException>(
      service.backendRequest("GET", "/users/me", std::nullopt, user.sessionToken));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), kBackendInvalidSession);
}

TEST_F(AccountSessionPeerTest, ABackendRefusalCarriesItsMessageAndCode) {
  signUp("checked");
  const auto error = testing::failureOf<CloudRequestException>(
      service.backendRequest("POST", "/login", json{{"username", "checked"}, {"password", "wrong"}}));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Invalid username/password.");
  EXPECT_EQ(error->code(), kBackendObjectNotFound);
}

}  // namespace
}  // namespace orvane::user_data
