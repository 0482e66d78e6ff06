/*
 * Signs in with bare session tokens and checks that the current user, the token in the key store
 * and the object id in the preferences agree, whether the token is adopted or refused. The helpers
 * send raw account requests, so sessions can be opened, probed and ended at the backend without
 * the service taking them up. A successful sign-in also starts a trim that may still be running
 * when the sign-in returns, so its effects are awaited with runLoopUntil.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Signing in with a session token that a sign-in flow received, and the trim
// of the installation's other sessions that follows it, against the backend.
class SessionTokenSignInPeerTest : public testing::BackendPeerTest {
 protected:
  // A further password sign-in of `username` from `installation`: a session
  // of its own, which this service does not hold.
  std::string signInFrom(const std::string& username, const std::string& installation) {
    // The installation id ties the new session to an installation, and the trim goes by it when it
    // picks the sessions to remove.
    const json reply = runTask(service.sendAccountRequest(
        {.method = "POST",
         .path = "/login",
         .body = json{{"username", username}, {"password", orvane::testing::peerPassword(username)}},
         .installationId = installation}));
    return reply.at("sessionToken");
  }
  // Whether the backend still honours `token`.
  bool honoured(const std::string& token) {
    try {
      runTask(service.sendAccountRequest({.method = "GET", .path = "/users/me", .sessionToken = token}));
      return true;
    } catch (const CloudRequestException& error) {
      // Only an invalid session is an acceptable reason for a refusal. Any other backend error
      // marks the test as failed, so an outage cannot pass for a removed session.
      EXPECT_EQ(error.code(), codeValue(CloudErrorCode::invalidSession)) << error.what();
      return false;
    }
  }

  // Constructed before the service and destroyed after it, so the service never outlives the
  // in-memory store.
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
};

TEST_F(SessionTokenSignInPeerTest, ATokenBecomesTheStoredUserAndTheInstallationKeepsOneSession) {
  // Four sessions of one user: the sign-up without an installation, two on this installation and
  // one on another. Only the earlier of the two on this installation may disappear.
  const CloudUser user = orvane::testing::signUpOnPeer(service, "tokened");
  const std::string earlier = signInFrom("tokened", service.installationId());
  const std::string elsewhere = signInFrom("tokened", "another-installation");
  const std::string latest = signInFrom("tokened", service.installationId());
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });

  const CloudUser signedIn = runTask(service.signInWithSessionToken(latest));
  // Only the token was passed in; the object id and username have to come from the backend.
  EXPECT_EQ(signedIn, (CloudUser{.objectId = user.objectId, .username = "tokened", .sessionToken = latest}));
  EXPECT_EQ(service.currentUser(), signedIn);
  EXPECT_EQ(keyring.values().at(kSessionTokenKey), latest);
  EXPECT_EQ(platform::Preferences::instance().getString(kUserObjectIdKey), user.objectId);
  // Queued notifications run before the count is read, so 1 means a single notification for the
  // whole sign-in.
  platform::drainMicrotasks();
  EXPECT_EQ(notified, 1);

  // The trim the sign-in started removes the installation's older session.
  EXPECT_TRUE(testing::runLoopUntil([&] { return !honoured(earlier); }));
  // The backend drops the session before its answer arrives, so this second wait makes the checks
  // below see the state after the trim has ended.
  EXPECT_TRUE(testing::runLoopUntil([&] { return !service.sessionTrimRunning(); }));
  EXPECT_TRUE(honoured(latest));
  EXPECT_TRUE(honoured(elsewhere));
  EXPECT_TRUE(honoured(user.sessionToken)) << "the sign-up named no installation";
  EXPECT_EQ(service.currentUser(), signedIn);
}

// The guard of the adoption: which session may be replaced, and whether the
// flow is still wanted.
TEST_F(SessionTokenSignInPeerTest, TheGuardAdoptsOnlyOverTheExpectedSession) {
  // Both sessions belong to the same user, so the object id cannot tell them apart; the guard has
  // to compare tokens.
  const CloudUser before = orvane::testing::signUpOnPeer(service, "guarded");
  const std::string token = signInFrom("guarded", "guard-installation");
  struct Case {
    const char* name;
    bool signedInBefore;
    // Empty means that nobody is expected to be signed in, which is itself a condition: it refuses
    // the token if a session has appeared.
    std::optional<std::string> expectedToken;
    bool requireSameSession;
    // An empty function places no condition on the sign-in.
    std::function<bool()> stillWanted;
    bool adopted;
  };
  // The counting lambdas answer true on the first call and false from the second on. They let the
  // sign-in pass its first check and withdraw it at a later one, when the new token is already in
  // the key store and has to be taken back. Their counters start at zero because each case has its
  // own lambda.
  const Case cases[] = {
      {"signed out, expecting nobody", false, std::nullopt, true, {}, true},
      {"signed out, expecting a session", false, before.sessionToken, true, {}, false},
      {"replacing the expected session", true, before.sessionToken, true, {}, true},
      {"a session appeared meanwhile", true, std::nullopt, true, {}, false},
      {"another session than expected", true, "r:other", true, {}, false},
      {"no same-session requirement", true, std::nullopt, false, {}, true},
      {"no longer wanted", false, std::nullopt, true, [] { return false; }, false},
      {"wanted no longer once the token is kept", false, std::nullopt, true,
       [calls = 0]() mutable { return ++calls == 1; }, false},
      {"replacing, wanted no longer once the token is kept", true, before.sessionToken, true,
       [calls = 0]() mutable { return ++calls == 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one service and its stores, so each starts signed out. This clears local
    // state only; the token stays valid at the backend and is used again by later cases.
    runTask(service.clearStoredSession());
    if (c.signedInBefore) runTask(service.adoptCloudUser(before));
    // Taken before the attempt, since a refused sign-in must leave exactly this user, or nobody,
    // in place.
    const std::optional<CloudUser> current = service.currentUser();

    auto signIn = service.signInWithSessionToken(token, c.expectedToken, c.requireSameSession, c.stillWanted);
    if (c.adopted) {
      EXPECT_EQ(runTask(std::move(signIn)).sessionToken, token);
      ASSERT_TRUE(service.currentUser());
      EXPECT_EQ(service.currentUser()->sessionToken, token);
      EXPECT_EQ(keyring.values().at(kSessionTokenKey), token);
    } else {
      const auto error = testing::failureOf<CloudRequestException>(std::move(signIn));
      ASSERT_TRUE(error);
      EXPECT_STREQ(error->what(), "Account changed.");
      EXPECT_EQ(error->code(), codeValue(CloudErrorCode::accountChanged));
      EXPECT_EQ(service.currentUser(), current);
      EXPECT_EQ(platform::Preferences::instance().getString(kUserObjectIdKey),
                current ? std::optional<std::string>(current->objectId) : std::nullopt);
      // The key store keeps the token of the session that stays: a relaunch
      // must not pair the refused token with the current user's fields.
      const auto kept = keyring.values().find(kSessionTokenKey);
      // For "a session appeared meanwhile" the store must still hold the token of the earlier
      // session; for "no longer wanted" it must hold none.
      EXPECT_EQ(kept == keyring.values().end() ? std::nullopt : std::optional<std::string>(kept->second),
                current ? std::optional<std::string>(current->sessionToken) : std::nullopt);
    }
  }
}

TEST_F(SessionTokenSignInPeerTest, ARefusedTokenSignsNobodyIn) {
  const CloudUser user = orvane::testing::signUpOnPeer(service, "refusedtoken");
  // Ends the session at the backend, which leaves a token that was once genuine but is now
  // refused. The service never adopted this user.
  runTask(service.sendAccountRequest({.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));

  const auto error = testing::failureOf<CloudRequestException>(service.signInWithSessionToken(user.sessionToken));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), codeValue(CloudErrorCode::invalidSession));
  EXPECT_FALSE(service.currentUser());
  EXPECT_FALSE(keyring.values().contains(kSessionTokenKey));
  // The count is for a current user losing the session, as in the trim test below, where it
  // becomes 1.
  EXPECT_EQ(service.sessionExpiredCount(), 0) << "nobody's session ended";
}

TEST_F(SessionTokenSignInPeerTest, TheTrimSendsNothingWhenSignedOutAndOnlyLogsItsFailures) {
  testing::LogCapture log;
  EXPECT_FALSE(runTask(service.trimSessions()));
  // Being signed out is not a failure, so the false result comes without a log line.
  EXPECT_TRUE(log.lines().empty());

  const CloudUser user = orvane::testing::signUpOnPeer(service, "trimmed");
  runTask(service.adoptCloudUser(user));
  EXPECT_TRUE(runTask(service.trimSessions()));
  EXPECT_EQ(service.currentUser(), user);

  // A session the backend no longer knows: the trim's refusal ends it here.
  runTask(service.sendAccountRequest({.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));
  // The result is false again, as when signed out, but this time the refusal also clears the user
  // and counts one expiry. No exception reaches the caller; the failure shows only in the log.
  EXPECT_FALSE(runTask(service.trimSessions()));
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.sessionExpiredCount(), 1);
  const auto lines = log.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Parse session trim failed: Invalid session token"), lines.end());
  // The failure is logged with the backend's message, and the session token must not appear in any
  // of the captured lines.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find(user.sessionToken), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace orvane::user_data
