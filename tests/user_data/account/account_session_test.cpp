/*
 * Exercises the account service's stored session with no backend to answer it: the user's fields
 * go to the preference file and the token to an in-memory key store. Many tests adopt a user
 * through one service, then build a second service over the same stores and check what it
 * restores. A restore is awaited in two steps, first the stored session, then the end of its
 * refresh, and listener calls are counted after the microtask queue has been drained. Other tests
 * cover request headers, requests refused before they are sent and profile changes attempted while
 * signed out.
 */
#include <gtest/gtest.h>

#include <QSysInfo>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/backend/backend_request_texts.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/preferences.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;
using platform::Preferences;

// The preference file and the captured log lines are searched for exactly this text, so it has to
// be one that nothing else there would contain.
constexpr const char* kToken = "r:5e55104f0ca1c0ffee0000000000beef";

// Level, news flag and language differ from the defaults a restore falls back to (0, false, none).
// Comparing whole users after a relaunch therefore shows a field that was lost.
CloudUser ann() {
  return CloudUser{.objectId = "Xy12",
                   .username = "ann",
                   .email = "ann@example.org",
                   .sessionToken = kToken,
                   .level = 31,
                   .receiveAppNews = true,
                   .preferredLanguage = "de"};
}

// Reads the raw bytes, without newline translation. A file that cannot be opened reads as an empty
// string.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AccountSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = Preferences::instance();
    // The tests count on nothing answering at this loopback address: the refresh and the logout
    // have to fail as they would offline.
    prefs.setString(common::kBackendEndpointKey, "http://127.0.0.1:9/parse");
    // The application id and the REST key come back in the headers that
    // BackendHeadersCarryTheSessionOnlyWithAToken expects.
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
  }

  // What the next launch finds: a new service over the same stores.
  AccountService& relaunch() {
    // Pending changes reach the file before the preferences are reopened, so the new service reads
    // what was really saved.
    Preferences::instance().flush();
    Preferences::reopenForTesting();
    // Destroys the service of an earlier relaunch, so a reference returned by that call must not
    // be used after this point.
    next.emplace();
    runTask(next->restoreStoredSession());
    // Waits for the refresh that goes with the restore, so that it cannot change the user while a
    // test is checking it.
    runTask(next->restoreRefreshEnded());
    return *next;
  }

  // Declared before the services, so it exists before they are built and is destroyed after them.
  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  // Lives beside `service`, which is not destroyed by a relaunch; both work on the same
  // preferences and key store.
  std::optional<AccountService> next;
};

TEST_F(AccountSessionTest, StartsSignedOutAndUnrestored) {
  EXPECT_FALSE(service.currentUser());
  EXPECT_FALSE(service.restored());
  EXPECT_EQ(service.sessionExpiredCount(), 0);
  EXPECT_EQ(service.settings(), (AccountServiceSettings{.sessionScope = "orvane_app", .installationIdPrefix = "orvane"}));
}

TEST_F(AccountSessionTest, ASessionSurvivesARelaunchWithItsTokenOnlyInTheKeyStore) {
  // Capturing starts before the adoption, so the lines written while storing and while restoring
  // are both searched.
  testing::LogCapture log;
  runTask(service.adoptCloudUser(ann()));
  ASSERT_EQ(service.currentUser(), ann());
  EXPECT_EQ(service.lastUsername(), "ann");

  const AccountService& restarted = relaunch();
  EXPECT_TRUE(restarted.restored());
  EXPECT_EQ(restarted.currentUser(), ann());
  EXPECT_EQ(restarted.lastUsername(), "ann");
  EXPECT_EQ(keyring.values().at(kSessionTokenKey), kToken);
  EXPECT_FALSE(Preferences::instance().containsKey(kSessionTokenKey));
  // Searching the file's text goes further than the key check above: it would also find the token
  // stored under another key or inside another value.
  EXPECT_EQ(fileText(Preferences::instance().filePath()).find(kToken), std::string::npos);
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_F(AccountSessionTest, EmptyOptionalFieldsAreNotStoredAndRestoreWithDefaults) {
  // The e-mail is an empty string here, not absent. No key is written for it, so it comes back as
  // std::nullopt below.
  CloudUser bare{.objectId = "Q1", .username = "bob", .email = "", .sessionToken = kToken};
  runTask(service.adoptCloudUser(bare));
  EXPECT_FALSE(Preferences::instance().containsKey(kEmailKey));
  EXPECT_FALSE(Preferences::instance().containsKey(kPreferredLanguageKey));

  // Level and news flag are missing from what an older version stored.
  Preferences::instance().remove(kLevelKey);
  Preferences::instance().remove(kReceiveAppNewsKey);
  const auto user = relaunch().currentUser();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->email, std::nullopt);
  EXPECT_EQ(user->level, 0);
  EXPECT_EQ(user->receiveAppNews, false);
  EXPECT_EQ(user->preferredLanguage, std::nullopt);
}

// A stored session counts only with its token, objectId and username.
TEST_F(AccountSessionTest, AnIncompleteStoredSessionRestoresNobody) {
  for (const char* missing : {kSessionTokenKey, kUserObjectIdKey, kUsernameKey}) {
    SCOPED_TRACE(missing);
    // Adopting again puts back what the previous pass took away, so each pass lacks exactly one of
    // the three parts.
    runTask(service.adoptCloudUser(ann()));
    if (std::string(missing) == kSessionTokenKey) {
      // The token is not among the preferences, so it has to be taken out of the key store itself.
      keyring.store().values_->erase(kSessionTokenKey);
    } else {
      Preferences::instance().remove(missing);
    }
    const AccountService& restarted = relaunch();
    // restored() tells that the restore has finished, not that it found somebody.
    EXPECT_TRUE(restarted.restored());
    EXPECT_FALSE(restarted.currentUser());
  }
}

TEST_F(AccountSessionTest, ATokenLeftInThePreferenceFileMovesIntoTheKeyStore) {
  auto& prefs = Preferences::instance();
  // Builds the old layout by hand, with the key store still empty. No service adopts the user, so
  // the move can only come from the restore.
  prefs.setString(kSessionTokenKey, kToken);
  prefs.setString(kUserObjectIdKey, "Xy12");
  prefs.setString(kUsernameKey, "ann");

  const AccountService& restarted = relaunch();
  ASSERT_TRUE(restarted.currentUser());
  EXPECT_EQ(restarted.currentUser()->sessionToken, kToken);
  EXPECT_EQ(keyring.values().at(kSessionTokenKey), kToken);
  EXPECT_FALSE(Preferences::instance().containsKey(kSessionTokenKey));
  // The flush inside relaunch() came before the move, when the token was still a preference. This
  // second one writes its removal to the file before the text is searched.
  Preferences::instance().flush();
  EXPECT_EQ(fileText(Preferences::instance().filePath()).find(kToken), std::string::npos);
}

TEST_F(AccountSessionTest, AKeyStoreThatCannotBeReadStillCompletesTheRestore) {
  runTask(service.adoptCloudUser(ann()));
  // Set only after the adoption, so the token and the fields are all stored and reading the key
  // store is the one thing that fails.
  keyring.store().failWith = platform::SecureKeyStoreError::Kind::unavailable;
  testing::LogCapture log;

  const AccountService& restarted = relaunch();
  EXPECT_TRUE(restarted.restored());
  EXPECT_FALSE(restarted.currentUser());
  EXPECT_TRUE(log.contains("[account] stored session not readable"));
}

TEST_F(AccountSessionTest, DroppingTheSessionKeepsTheLastUsernameAndCountsOnlyTheBackendsWord) {
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });

  runTask(service.adoptCloudUser(ann()));
  runTask(service.clearStoredSession());
  platform::drainMicrotasks();
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.sessionExpiredCount(), 0);
  // One call for the adoption and the clearing together, counted once the queue is drained.
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(keyring.values().contains(kSessionTokenKey));
  // kLastUsernameKey is not in this list because it outlives the session, as the check after the
  // loop shows.
  for (const char* key : {kUserObjectIdKey, kUsernameKey, kEmailKey, kLevelKey, kReceiveAppNewsKey,
                          kPreferredLanguageKey}) {
    EXPECT_FALSE(Preferences::instance().containsKey(key)) << key;
  }
  EXPECT_EQ(Preferences::instance().getString(kLastUsernameKey), "ann");

  runTask(service.adoptCloudUser(ann()));
  // Passing true says that the backend ended the session. The count goes from 0 to 1 here, while
  // the plain call above left it at 0.
  runTask(service.clearStoredSession(true));
  EXPECT_EQ(service.sessionExpiredCount(), 1);
  // Nobody signed in: nothing to count.
  runTask(service.clearStoredSession(true));
  EXPECT_EQ(service.sessionExpiredCount(), 1);

  EXPECT_FALSE(relaunch().currentUser());
  EXPECT_EQ(next->lastUsername(), "ann");
}

// Signing out never fails: a token the key store keeps is no session without
// the fields beside it.
TEST_F(AccountSessionTest, AKeyStoreFailureStillEndsTheSessionAndTellsTheListeners) {
  runTask(service.adoptCloudUser(ann()));
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });
  // Storing the token has already succeeded, so it is the removal that fails.
  keyring.store().failWith = platform::SecureKeyStoreError::Kind::accessDenied;
  testing::LogCapture log;

  runTask(service.clearStoredSession());
  platform::drainMicrotasks();
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(log.contains("[account] the session token stays in the key store"));
  // With the store readable again, it is not the failure that keeps the user out at the relaunch
  // but the missing fields.
  keyring.store().failWith.reset();
  EXPECT_FALSE(relaunch().currentUser());
  EXPECT_EQ(next->lastUsername(), "ann");
}

TEST_F(AccountSessionTest, AGuardThatNoLongerWantsTheSessionStoresNothing) {
  // The first question makes this 1 and is answered true, the second makes it 2 and is answered
  // false, which ends the adoption with accountChanged.
  int asked = 0;
  // Wanted when asked first, no longer once the token is stored.
  const auto error = testing::failureOf<CloudRequestException>(
      service.adoptCloudUser(ann(), [&] { return ++asked == 1; }));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Account changed.");
  EXPECT_EQ(error->code(), codeValue(CloudErrorCode::accountChanged));
  EXPECT_FALSE(service.currentUser());
  EXPECT_FALSE(Preferences::instance().containsKey(kUsernameKey));
}

TEST_F(AccountSessionTest, BackendHeadersCarryTheSessionOnlyWithAToken) {
  struct Case {
    const char* name;
    std::optional<std::string> token;  // none: signed out
    bool sessionHeader;
  };
  // The empty token is adopted like any other, so a user is signed in and the session header must
  // still be left out.
  for (const Case& c : {Case{"signed out", std::nullopt, false}, Case{"empty token", "", false},
                        Case{"signed in", kToken, true}}) {
    SCOPED_TRACE(c.name);
    if (c.token) {
      CloudUser user = ann();
      user.sessionToken = *c.token;
      runTask(service.adoptCloudUser(user));
    } else {
      runTask(service.clearStoredSession());
    }
    platform::HttpHeaders expected{{"X-Parse-Application-Id", "app-id"},
                                   {"X-Parse-REST-API-Key", "rest-key"},
                                   {"X-Orvane-Device-Name",
                                    common::deviceNameHeaderValue(QSysInfo::machineHostName().toStdString())},
                                   {"Content-Type", "application/json"}};
    // The session header is expected last, behind the four that are sent without a session.
    if (c.sessionHeader) expected.emplace_back("X-Parse-Session-Token", kToken);
    const auto& user = service.currentUser();
    // Signed out and signed in with an empty token both pass an empty string, and so give the same
    // headers.
    EXPECT_EQ(common::backendSessionHeaders(common::backendAuthHeaders(), user ? user->sessionToken : ""), expected);
  }
}

TEST_F(AccountSessionTest, TheSettingsSyncKeyIsPerUser) {
  // Signed out, the key is the bare prefix; with a user, the objectId is appended to it.
  EXPECT_EQ(service.settingsSyncAppliedKey(), "orvane_settings_sync_applied_ms_");
  runTask(service.adoptCloudUser(ann()));
  EXPECT_EQ(service.settingsSyncAppliedKey(), "orvane_settings_sync_applied_ms_Xy12");
}

TEST_F(AccountSessionTest, OnlyGetPostAndPutAreSent) {
  const auto error = testing::failureOf<CloudRequestException>(service.sendAccountRequest({.method = "DELETE", .path = "/users/me"}));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Unsupported HTTP method: DELETE");
  // The refusal comes from the service and not from the backend, so there is no backend code to
  // carry.
  EXPECT_EQ(error->code(), std::nullopt);
}

TEST_F(AccountSessionTest, ARestoreAlwaysTellsTheListenersAndRoundsAStoredRealLevel) {
  struct Case {
    double level;
    int restored;
    bool staffDigit;
  };
  // The level is rounded, not cut off: 29.5 becomes 30, whose tens digit is 30 / 10 % 10 = 3,
  // while 29 would give 2. For 3.0 the digit is 0.
  for (const Case& c : {Case{31.6, 32, true}, Case{29.5, 30, true}, Case{3.0, 3, false}}) {
    SCOPED_TRACE(c.level);
    runTask(service.adoptCloudUser(ann()));
    // Replaces the whole number that the adoption stored with a real one.
    Preferences::instance().setDouble(kLevelKey, c.level);
    // The steps of relaunch() are written out because the listener has to be added between
    // building the service and restoring.
    Preferences::instance().flush();
    Preferences::reopenForTesting();
    next.emplace();
    int notified = 0;
    auto handle = next->listeners().addListener([&] { ++notified; });
    runTask(next->restoreStoredSession());
    runTask(next->restoreRefreshEnded());
    platform::drainMicrotasks();
    ASSERT_TRUE(next->currentUser());
    EXPECT_EQ(next->currentUser()->level, c.restored);
    EXPECT_EQ(next->currentUser()->level / 10 % 10 == 3, c.staffDigit);
    EXPECT_EQ(notified, 1);
  }
  // The new service reads the same open preferences, so nothing needs to be flushed or reopened to
  // find the session gone.
  runTask(service.clearStoredSession());
  next.emplace();
  int notified = 0;
  auto handle = next->listeners().addListener([&] { ++notified; });
  runTask(next->restoreStoredSession());
  runTask(next->restoreRefreshEnded());
  platform::drainMicrotasks();
  EXPECT_EQ(notified, 1) << "a restore without a session is news too";
}

TEST_F(AccountSessionTest, OfflineTheRefreshKeepsTheUserAndTheLogoutStillSignsOut) {
  testing::LogCapture log;
  runTask(service.adoptCloudUser(ann()));
  // The request fails, and the refresh answers the user it already had instead of throwing.
  EXPECT_EQ(runTask(service.refreshCurrentUser()), ann());
  EXPECT_EQ(service.currentUser(), ann());
  EXPECT_TRUE(log.contains("Parse current user refresh failed: "));

  // The failed request is only logged; the local session goes all the same, and the expiry count
  // stays at 0 because the backend refused nothing.
  runTask(service.logout());
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.sessionExpiredCount(), 0);
  EXPECT_TRUE(log.contains("Parse logout failed: "));
  EXPECT_EQ(Preferences::instance().getString(kLastUsernameKey), "ann");
  EXPECT_FALSE(keyring.values().contains(kSessionTokenKey));
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
  // With nobody signed in, the refresh answers no user and does not throw.
  EXPECT_EQ(runTask(service.refreshCurrentUser()), std::nullopt);
}

TEST_F(AccountSessionTest, ProfileChangesNeedASignedInUserAndALongEnoughName) {
  struct Case {
    const char* name;
    // Held as a function so that each change starts inside the loop, under its own trace.
    std::function<QCoro::Task<CloudUser>()> change;
    const char* message;
  };
  // The length is checked before the sign-in, since the short names fail with the length message
  // although nobody is signed in. "  abc  " counts as 3 after trimming, and "äöü" as 3 although it
  // takes 6 bytes in UTF-8.
  const Case cases[] = {
      {"three letters", [&] { return service.changeUsername("  abc  "); }, "Username must be at least 4 characters."},
      {"three letters beyond ASCII", [&] { return service.changeUsername("äöü"); },
       "Username must be at least 4 characters."},
      {"name while signed out", [&] { return service.changeUsername("annabel"); }, "Not signed in."},
      {"e-mail while signed out", [&] { return service.changeEmail("a@example.org"); }, "Not signed in."},
      {"preferences while signed out", [&] { return service.updatePreferences("de", true); }, "Not signed in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = testing::failureOf<CloudRequestException>(c.change());
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), c.message);
  }
  const auto approval = testing::failureOf<CloudRequestException>(service.approveLoginChannel("c", "n"));
  ASSERT_TRUE(approval);
  EXPECT_STREQ(approval->what(), "Sign in required.");
}

}  // namespace
}  // namespace orvane::user_data
