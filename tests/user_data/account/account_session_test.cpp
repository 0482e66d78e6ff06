#include <gtest/gtest.h>

#include <QSysInfo>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "common/backend/backend_request_texts.h"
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

constexpr const char* kToken = "r:5e55104f0ca1c0ffee0000000000beef";

CloudUser ann() {
  return CloudUser{.objectId = "Xy12",
                   .username = "ann",
                   .email = "ann@example.org",
                   .sessionToken = kToken,
                   .level = 31,
                   .receiveAppNews = true,
                   .preferredLanguage = "de"};
}

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AccountSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& prefs = Preferences::instance();
    prefs.setString(common::kBackendEndpointKey, "http://127.0.0.1:9/parse");
    prefs.setString(common::kBackendApplicationIdKey, "app-id");
    prefs.setString(common::kBackendRestKeyKey, "rest-key");
  }

  // What the next launch finds: a new service over the same stores.
  AccountService& relaunch() {
    Preferences::instance().flush();
    Preferences::reopenForTesting();
    next.emplace();
    runTask(next->restoreSession());
    return *next;
  }

  testing::ScopedInMemorySecureStore keyring;
  AccountService service;
  std::optional<AccountService> next;
};

TEST_F(AccountSessionTest, StartsSignedOutAndUnrestored) {
  EXPECT_FALSE(service.currentUser());
  EXPECT_FALSE(service.restored());
  EXPECT_EQ(service.droppedSessionCount(), 0);
  EXPECT_EQ(service.appIdentity().scope, "orvane_app");
  EXPECT_EQ(service.appIdentity().installationIdPrefix, "orvane");
}

TEST_F(AccountSessionTest, ASessionSurvivesARelaunchWithItsTokenOnlyInTheKeyStore) {
  testing::LogCapture log;
  runTask(service.persistCurrentUser(ann()));
  ASSERT_EQ(service.currentUser(), ann());
  EXPECT_EQ(service.lastUsername(), "ann");

  const AccountService& restarted = relaunch();
  EXPECT_TRUE(restarted.restored());
  EXPECT_EQ(restarted.currentUser(), ann());
  EXPECT_EQ(restarted.lastUsername(), "ann");
  EXPECT_EQ(keyring.values().at(kSessionTokenKey), kToken);
  EXPECT_FALSE(Preferences::instance().containsKey(kSessionTokenKey));
  EXPECT_EQ(fileText(Preferences::instance().filePath()).find(kToken), std::string::npos);
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_F(AccountSessionTest, EmptyOptionalFieldsAreNotStoredAndRestoreWithDefaults) {
  CloudUser bare{.objectId = "Q1", .username = "bob", .email = "", .sessionToken = kToken};
  runTask(service.persistCurrentUser(bare));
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
    runTask(service.persistCurrentUser(ann()));
    if (std::string(missing) == kSessionTokenKey) {
      keyring.store().values_->erase(kSessionTokenKey);
    } else {
      Preferences::instance().remove(missing);
    }
    const AccountService& restarted = relaunch();
    EXPECT_TRUE(restarted.restored());
    EXPECT_FALSE(restarted.currentUser());
  }
}

TEST_F(AccountSessionTest, ATokenLeftInThePreferenceFileMovesIntoTheKeyStore) {
  auto& prefs = Preferences::instance();
  prefs.setString(kSessionTokenKey, kToken);
  prefs.setString(kUserObjectIdKey, "Xy12");
  prefs.setString(kUsernameKey, "ann");

  const AccountService& restarted = relaunch();
  ASSERT_TRUE(restarted.currentUser());
  EXPECT_EQ(restarted.currentUser()->sessionToken, kToken);
  EXPECT_EQ(keyring.values().at(kSessionTokenKey), kToken);
  EXPECT_FALSE(Preferences::instance().containsKey(kSessionTokenKey));
  Preferences::instance().flush();
  EXPECT_EQ(fileText(Preferences::instance().filePath()).find(kToken), std::string::npos);
}

TEST_F(AccountSessionTest, AKeyStoreThatCannotBeReadStillCompletesTheRestore) {
  runTask(service.persistCurrentUser(ann()));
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

  runTask(service.persistCurrentUser(ann()));
  runTask(service.dropSession());
  platform::drainMicrotasks();
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(service.droppedSessionCount(), 0);
  EXPECT_EQ(notified, 1);
  EXPECT_FALSE(keyring.values().contains(kSessionTokenKey));
  for (const char* key : {kUserObjectIdKey, kUsernameKey, kEmailKey, kLevelKey, kReceiveAppNewsKey,
                          kPreferredLanguageKey}) {
    EXPECT_FALSE(Preferences::instance().containsKey(key)) << key;
  }
  EXPECT_EQ(Preferences::instance().getString(kLastUsernameKey), "ann");

  runTask(service.persistCurrentUser(ann()));
  runTask(service.dropSession(true));
  EXPECT_EQ(service.droppedSessionCount(), 1);
  // Nobody signed in: nothing to count.
  runTask(service.dropSession(true));
  EXPECT_EQ(service.droppedSessionCount(), 1);

  EXPECT_FALSE(relaunch().currentUser());
  EXPECT_EQ(next->lastUsername(), "ann");
}

TEST_F(AccountSessionTest, AKeyStoreFailureEndsTheDropWithoutNotifying) {
  runTask(service.persistCurrentUser(ann()));
  int notified = 0;
  auto handle = service.listeners().addListener([&] { ++notified; });
  keyring.store().failWith = platform::SecureKeyStoreError::Kind::accessDenied;

  EXPECT_THROW(runTask(service.dropSession()), platform::SecureKeyStoreError);
  platform::drainMicrotasks();
  EXPECT_FALSE(service.currentUser());
  EXPECT_EQ(notified, 0);
}

TEST_F(AccountSessionTest, AGuardThatNoLongerWantsTheSessionStoresNothing) {
  int asked = 0;
  // Wanted when asked first, no longer once the token is stored.
  const auto error = testing::failureOf<CloudRequestException>(
      service.persistCurrentUser(ann(), [&] { return ++asked == 1; }));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Account changed.");
  EXPECT_EQ(error->code(), kAccountChangedCode);
  EXPECT_FALSE(service.currentUser());
  EXPECT_FALSE(Preferences::instance().containsKey(kUsernameKey));
}

TEST_F(AccountSessionTest, BackendHeadersCarryTheSessionOnlyWithAToken) {
  struct Case {
    const char* name;
    std::optional<std::string> token;  // none: signed out
    bool sessionHeader;
  };
  for (const Case& c : {Case{"signed out", std::nullopt, false}, Case{"empty token", "", false},
                        Case{"signed in", kToken, true}}) {
    SCOPED_TRACE(c.name);
    if (c.token) {
      CloudUser user = ann();
      user.sessionToken = *c.token;
      runTask(service.persistCurrentUser(user));
    } else {
      runTask(service.dropSession());
    }
    platform::HttpHeaders expected{{"X-Parse-Application-Id", "app-id"},
                                   {"X-Parse-REST-API-Key", "rest-key"},
                                   {"X-Orvane-Device-Name",
                                    common::deviceNameHeaderValue(QSysInfo::machineHostName().toStdString())},
                                   {"Content-Type", "application/json"}};
    if (c.sessionHeader) expected.emplace_back("X-Parse-Session-Token", kToken);
    EXPECT_EQ(service.buildBackendHeaders(), expected);
  }
}

TEST_F(AccountSessionTest, TheSettingsSyncKeyIsPerUser) {
  EXPECT_EQ(service.settingsSyncAppliedKey(), "orvane_settings_sync_applied_ms_");
  runTask(service.persistCurrentUser(ann()));
  EXPECT_EQ(service.settingsSyncAppliedKey(), "orvane_settings_sync_applied_ms_Xy12");
}

TEST_F(AccountSessionTest, OnlyGetPostAndPutAreSent) {
  const auto error = testing::failureOf<CloudRequestException>(service.backendRequest("DELETE", "/users/me"));
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "Unsupported HTTP method: DELETE");
  EXPECT_EQ(error->code(), std::nullopt);
}

}  // namespace
}  // namespace orvane::user_data
