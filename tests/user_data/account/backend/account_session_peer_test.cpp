/*
 * Runs the account service against a live backend and checks that both sides agree about a
 * session: one that is restored, refused, signed out, refreshed, or changed by a profile edit.
 * Tests end a session behind the service's back by sending /logout with its token as a plain
 * request, which leaves the local session in place until the backend refuses the token. Sign-up
 * and plain login requests do not sign the service in; that takes adoptCloudUser() or
 * signInWithPassword(). Sessions are also read back from the backend, so the results do not rest
 * on the service's own copy.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/backend/backend_rest_client.h"
#include "common/backend/ports.h"
#include "platform/core/http_client.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/backend_peer.h"
#include "support/peer_accounts.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/account/account_request_errors.h"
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
    // The reply is not adopted, so the service keeps whatever session it has.
    const json reply = runTask(service.sendAccountRequest(
        {.method = "POST",
         .path = "/login",
         .body = json{{"username", username}, {"password", orvane::testing::peerPassword(username)}}}));
    return reply.at("sessionToken");
  }

  // Here the refresh has a backend to answer it, so its end must be awaited before a test looks at
  // the user: a refused token would sign them out.
  AccountService& relaunch() {
    platform::Preferences::instance().flush();
    platform::Preferences::reopenForTesting();
    // Replaces the previous service, so references from an earlier relaunch end here.
    next.emplace();
    runTask(next->restoreStoredSession());
    runTask(next->restoreRefreshEnded());
    return *next;
  }

  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  std::optional<AccountService> next;
};

TEST_F(AccountSessionPeerTest, ARestoredSessionIsHonouredAndCarriedByBackendRequests) {
  const CloudUser user = signUp("relaunched");
  runTask(service.adoptCloudUser(user));

  AccountService& restarted = relaunch();
  ASSERT_TRUE(restarted.currentUser());
  // Presents the restored token itself, so the answer proves that the backend accepts it and whose
  // it is.
  const json me = runTask(restarted.sendAccountRequest(
      {.method = "GET", .path = "/users/me", .sessionToken = restarted.currentUser()->sessionToken}));
  EXPECT_EQ(me.at("objectId"), user.objectId);
  EXPECT_EQ(me.at("username"), "relaunched");

  // The requests of other features present the same session.
  const platform::HttpResponse viaHeaders =
      runTask(common::BackendRestClient({}, restarted.currentUser()->sessionToken)
                  .sendBackendRequest("GET", peer().baseUrl() + "/users/me"));
  ASSERT_EQ(viaHeaders.status, 200) << viaHeaders.body;
  EXPECT_EQ(json::parse(viaHeaders.body).at("objectId"), user.objectId);

  // Clients built without a token take the user from this port, which is what the note requests
  // below depend on.
  testing::ScopedPortFill<common::BackendUserDataPort> account(
      common::backendUserDataPort, [&](common::BackendUserDataPort& port) {
        port.signedInUser = [&]() -> std::optional<common::SignedInUser> {
          // Reads the user anew at each call and dereferences it without a check, so the restarted
          // service must stay signed in while the port is filled.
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
  runTask(service.adoptCloudUser(user));
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });
  // The session ends on the backend (signed out on another device).
  runTask(service.sendAccountRequest({.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));
  ASSERT_TRUE(service.currentUser()) << "a logout of the session is no refusal";

  // The refused token is the one the service holds, so the refusal also ends the local session,
  // besides reaching the caller as an error.
  const auto error = testing::failureOf<CloudRequestException>(
      service.sendAccountRequest({.method = "GET", .path = "/users/me", .sessionToken = user.sessionToken}));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), codeValue(CloudErrorCode::invalidSession));
  EXPECT_STREQ(error->what(), "Invalid session token");
  platform::drainMicrotasks();
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.sessionExpiredCount(), 1);
  EXPECT_EQ(notified, 1);
  // The token leaves the key store as well, so the relaunch below has nothing to restore but the
  // last username.
  EXPECT_FALSE(keyring.values().contains(kSessionTokenKey));
  EXPECT_EQ(relaunch().lastUsername(), "refused");
  EXPECT_FALSE(next->currentUser());
}

TEST_F(AccountSessionPeerTest, ARefusedOlderTokenLeavesTheCurrentSessionAlone) {
  const CloudUser user = signUp("older");
  CloudUser current = user;
  // The same user with a newer token: the two sessions exist side by side on the backend.
  current.sessionToken = signInAgain("older");
  runTask(service.adoptCloudUser(current));
  // Ends only the older session.
  runTask(service.sendAccountRequest({.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));

  // The backend refuses a token that is not the one the service holds, so the user stays and the
  // count remains 0.
  const auto error = testing::failureOf<CloudRequestException>(
      service.sendAccountRequest({.method = "GET", .path = "/users/me", .sessionToken = user.sessionToken}));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), codeValue(CloudErrorCode::invalidSession));
  EXPECT_EQ(service.currentUser(), current);
  EXPECT_EQ(service.sessionExpiredCount(), 0);
  // The newer session still works on the backend too, so its survival is not merely local.
  EXPECT_EQ(runTask(service.sendAccountRequest({.method = "GET", .path = "/users/me", .sessionToken = current.sessionToken})).at("username"),
            "older");
}

TEST_F(AccountSessionPeerTest, SigningOutEndsTheSessionOnTheBackendToo) {
  const CloudUser user = signUp("leaving");
  runTask(service.adoptCloudUser(user));

  runTask(service.logout());
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.sessionExpiredCount(), 0);
  EXPECT_EQ(service.lastUsername(), "leaving");
  // The copy in `user` still has the token after the logout. Presenting it again shows that the
  // session is gone on the backend and not just on this device.
  const auto error = testing::failureOf<CloudRequestException>(
      service.sendAccountRequest({.method = "GET", .path = "/users/me", .sessionToken = user.sessionToken}));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), codeValue(CloudErrorCode::invalidSession));
}

TEST_F(AccountSessionPeerTest, ABackendRefusalCarriesItsMessageAndCode) {
  // The account has to exist, so that the wrong password is the cause of the refusal.
  signUp("checked");
  const auto error = testing::failureOf<CloudRequestException>(
      service.sendAccountRequest(
          {.method = "POST", .path = "/login", .body = json{{"username", "checked"}, {"password", "wrong"}}}));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Invalid username/password.");
  // Wrong credentials come back as objectNotFound and not as invalidSession, so they do not count
  // as the end of a session.
  EXPECT_EQ(error->code(), codeValue(CloudErrorCode::objectNotFound));
}

TEST_F(AccountSessionPeerTest, ProfileChangesReachTheBackendAndTheStoredSession) {
  const CloudUser user = signUp("profiled");
  runTask(service.adoptCloudUser(user));
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });

  // Both values are trimmed and put in small letters before they are sent. The space inside "Ab
  // Cd" stays.
  EXPECT_EQ(runTask(service.changeEmail("  Ann.Profiled@Example.ORG ")).email, "ann.profiled@example.org");
  EXPECT_EQ(runTask(service.changeUsername(" Ab Cd ")).username, "ab cd");
  const CloudUser updated = runTask(service.updatePreferences("pt-BR", true));
  platform::drainMicrotasks();
  // Three changes were made, but how many calls they lead to is left open; at least one must
  // arrive.
  EXPECT_GE(notified, 1);
  // The level is not named and so is expected at its default. The token must be the one from the
  // sign-up, since a profile change starts no new session.
  EXPECT_EQ(updated, (CloudUser{.objectId = user.objectId,
                                .username = "ab cd",
                                .email = "ann.profiled@example.org",
                                .sessionToken = user.sessionToken,
                                .receiveAppNews = true,
                                .preferredLanguage = "pt-BR"}));
  EXPECT_EQ(service.currentUser(), updated);

  // Asks the backend directly, because the checks above only show what the service believes.
  const json me = runTask(service.sendAccountRequest(
      {.method = "GET", .path = "/users/me", .sessionToken = user.sessionToken}));
  EXPECT_EQ(me.at("email"), "ann.profiled@example.org");
  EXPECT_EQ(me.at("username"), "ab cd");
  EXPECT_EQ(me.at("receiveAppNews"), true);
  EXPECT_EQ(me.at("preferredLanguage"), "pt-BR");
  // Without a language the stored one stays, here and on the backend.
  EXPECT_EQ(runTask(service.updatePreferences(std::nullopt, false)).preferredLanguage, "pt-BR");
  // The relaunch restores and refreshes, so the language must have survived the call without one
  // in the store and on the backend alike.
  EXPECT_EQ(relaunch().currentUser()->preferredLanguage, "pt-BR");
  EXPECT_EQ(next->lastUsername(), "ab cd");
}

TEST_F(AccountSessionPeerTest, ARefreshTakesTheBackendsUserAndEndsARefusedSession) {
  const CloudUser user = signUp("refreshed");
  // The backend knows an address this device has not heard of yet.
  runTask(service.sendAccountRequest({.method = "PUT",
                                      .path = "/users/" + user.objectId,
                                      .body = json{{"email", "refreshed@example.org"}, {"level", 31}},
                                      .sessionToken = user.sessionToken}));
  // Adopts the copy from the sign-up, which is out of date after the change above, so the new
  // address can only come from the refresh.
  runTask(service.adoptCloudUser(user));
  const auto refreshed = runTask(service.refreshCurrentUser());
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(refreshed->email, "refreshed@example.org");
  EXPECT_EQ(refreshed->sessionToken, user.sessionToken) << "/users/me names no token; the current one stays";
  EXPECT_EQ(service.currentUser(), refreshed);
  // The refreshed user is stored as well, so a later launch starts from the new address.
  EXPECT_EQ(platform::Preferences::instance().getString(kEmailKey), "refreshed@example.org");

  // Sent as a plain request and not through logout(), so the service still believes it is signed
  // in.
  runTask(service.sendAccountRequest({.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));
  // A refused session makes the refresh answer no user, without an exception. A refresh that
  // merely fails to reach the backend keeps the user instead.
  EXPECT_EQ(runTask(service.refreshCurrentUser()), std::nullopt);
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.sessionExpiredCount(), 1);
  EXPECT_FALSE(platform::Preferences::instance().containsKey(kUserObjectIdKey));
  EXPECT_EQ(platform::Preferences::instance().getString(kLastUsernameKey), "refreshed");
}

TEST_F(AccountSessionPeerTest, AProfileChangeWithARefusedSessionSignsOutFirst) {
  const CloudUser user = signUp("expiring");
  runTask(service.adoptCloudUser(user));
  runTask(service.sendAccountRequest({.method = "POST", .path = "/logout", .sessionToken = user.sessionToken}));

  // The caller gets the backend's code, and by then the session has already been dropped, as the
  // checks below find without running the event loop again.
  const auto error = testing::failureOf<CloudRequestException>(service.changeEmail("expiring@example.org"));
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->hasCode(CloudErrorCode::invalidSession));
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.sessionExpiredCount(), 1);
}

TEST_F(AccountSessionPeerTest, ASignInNamesItsInstallationToTheBackend) {
  signUp("installed");
  // Set before the installation id is asked for, because the settings hold its prefix.
  service.setSettings({.sessionScope = "orvane_pro_app", .installationIdPrefix = "orvaneearth"});
  const std::string installation = service.installationId();
  const json login = runTask(service.sendAccountRequest(
      {.method = "POST",
       .path = "/login",
       .body = json{{"username", "installed"}, {"password", orvane::testing::peerPassword("installed")}},
       .installationId = installation,
       .hardwareId = service.hardwareId(),
       .platform = "macos",
       .deviceName = service.displayName()}));
  // The backend describes the session whose token is presented, here the one that the login above
  // has just opened.
  const json session = runTask(service.sendAccountRequest(
      {.method = "GET", .path = "/sessions/me", .sessionToken = login.at("sessionToken").get<std::string>()}));
  EXPECT_EQ(session.at("installationId"), installation);
}

TEST_F(AccountSessionPeerTest, CloudFunctionsAnswerTheirResultObject) {
  const CloudUser user = signUp("caller");
  runTask(service.adoptCloudUser(user));
  const json channel = runTask(service.callCloudFunction("orvaneCreateLoginChannel"));
  // The channel's fields stand at the top level of the answer, so callers need not unwrap it.
  EXPECT_TRUE(channel.contains("channelId")) << channel.dump();

  // A function the backend does not define reads as a missing function, as
  // an older backend without its own reset function does: the caller falls back.
  const auto missing = testing::failureOf<CloudRequestException>(
      service.callCloudFunction("orvaneRetiredFunction", json{{"email", "caller@example.org"}}));
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->hasCode(CloudErrorCode::cloudFunctionFailed));
  EXPECT_TRUE(isPasswordResetFunctionMissing(*missing)) << missing->what();
  EXPECT_TRUE(service.currentUser()) << "a failed function is no refused session";
}

TEST_F(AccountSessionPeerTest, APasswordSignInFindsTheNameAndNamesTheInstallation) {
  const CloudUser user = signUp("mixed");
  testing::LogCapture log;
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });

  // Spaces and capitals are typed differently from the name registered as "mixed", and the account
  // is still found.
  const CloudUser signedIn = runTask(service.signInWithPassword("  MiXed ", orvane::testing::peerPassword("mixed")));
  platform::drainMicrotasks();
  EXPECT_EQ(signedIn.objectId, user.objectId);
  EXPECT_EQ(signedIn.username, "mixed");
  EXPECT_NE(signedIn.sessionToken, user.sessionToken) << "a session of its own";
  EXPECT_EQ(service.currentUser(), signedIn);
  EXPECT_EQ(service.lastUsername(), "mixed");
  EXPECT_EQ(notified, 1);
  // Read back from the backend, since only the stored session shows that the sign-in sent the
  // installation id.
  const json session = runTask(service.sendAccountRequest(
      {.method = "GET", .path = "/sessions/me", .sessionToken = signedIn.sessionToken}));
  EXPECT_EQ(session.at("installationId"), service.installationId());
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find(orvane::testing::peerPassword("mixed")), std::string::npos) << line;
    EXPECT_EQ(line.find(signedIn.sessionToken), std::string::npos) << line;
  }

  // Made while signed in, so the refusal also has to leave the present session untouched.
  const auto wrong = testing::failureOf<CloudRequestException>(service.signInWithPassword("mixed", "wrong"));
  ASSERT_TRUE(wrong);
  EXPECT_TRUE(wrong->hasCode(CloudErrorCode::objectNotFound));
  EXPECT_EQ(service.currentUser(), signedIn) << "a failed sign-in leaves the session";
}

// A name with capitals that the backend holds as typed is found as itself
// and signed in with unchanged; the sign-in then trims this installation's
// sessions on the backend.
TEST_F(AccountSessionPeerTest, ANameTheBackendHoldsAsTypedIsKeptAndTheSessionsAreTrimmed) {
  const CloudUser user = signUp("Casey");
  const CloudUser signedIn = runTask(service.signInWithPassword("Casey", orvane::testing::peerPassword("Casey")));
  EXPECT_EQ(signedIn.objectId, user.objectId);
  EXPECT_EQ(signedIn.username, "Casey");
  // Checked directly after the sign-in, before the event loop runs again and could bring the trim
  // to its end.
  EXPECT_TRUE(service.sessionTrimRunning()) << "the trim is started, not waited for";
  // The trim has to be over before the next check, or a session it removed by mistake would go
  // unnoticed.
  ASSERT_TRUE(testing::runLoopUntil([this] { return !service.sessionTrimRunning(); }));
  EXPECT_EQ(service.currentUser(), signedIn) << "the trim keeps the new session";
}

// This backend keeps e-mail addresses out of queries, so the lookup of the
// account's name by its address is refused: the address is then tried as
// typed, which no account is named.
TEST_F(AccountSessionPeerTest, ARefusedNameLookupSignsInWithTheIdentifierAsTyped) {
  const CloudUser user = signUp("addressed");
  // Changing the address needs a signed-in user. The logout that follows makes sure that a user
  // found at the end could only come from the failed sign-in.
  runTask(service.adoptCloudUser(user));
  runTask(service.changeEmail("addressed@example.org"));
  runTask(service.logout());
  testing::LogCapture log;

  const auto error = testing::failureOf<CloudRequestException>(
      service.signInWithPassword("Addressed@Example.org", orvane::testing::peerPassword("addressed")));
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->hasCode(CloudErrorCode::objectNotFound));
  EXPECT_TRUE(log.contains("[account] user name lookup failed"));
  // Searched without its first letter, so that the address is found whether it was logged as
  // typed, with a capital, or in small letters.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find("ddressed@"), std::string::npos) << line;
  EXPECT_FALSE(service.currentUser());
}

}  // namespace
}  // namespace orvane::user_data
