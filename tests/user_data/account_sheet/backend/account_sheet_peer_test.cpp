/*
 * Runs the real account service against a backend peer, so sign-up, password reset and deletion
 * are checked by what the backend then stores or refuses. Accounts are created through signUp,
 * which also signs them in. Direct account requests, such as a login, confirm results beyond the
 * user held locally. The deletion test drives the sheet's action with the service-backed adapter
 * and a recording view.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_request.h"
#include "user_data/account/account_service.h"
#include "user_data/account/account_session_keys.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account_sheet/account_sheet_actions.h"
#include "user_data/account_sheet/account_sign_up.h"
#include "user_data/account_sheet/recording_account_sheet.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::failureOf;
using orvane::testing::runTask;

// The account sheet's requests against the backend peer: creating an account,
// asking for a password reset and deleting the account.
class AccountSheetPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  // The email has a leading space and capitals, so the value that comes back shows the cleaning.
  // Accounts made this way share one address and password.
  SignUpDetails details(std::string username) {
    return SignUpDetails{.email = " Ann@Example.ORG ", .password = "Secret 1", .emailLanguage = "de",
                         .receiveAppNews = true, .username = std::move(username)};
  }
  // Reads the record with the current session's token, so a user must be signed in.
  json userRecord(const std::string& objectId) {
    return runTask(account.sendAccountRequest(AccountRequest{
        .method = "GET", .path = "/users/" + objectId, .sessionToken = account.currentUser()->sessionToken}));
  }

  // Declared before the account so that it is in place when the service is constructed and
  // outlives it.
  orvane::testing::ScopedInMemorySecureStore keyring;
  AccountService account;
};

TEST_F(AccountSheetPeerTest, ASignUpCreatesTheAccountAndSignsItIn) {
  int afterSignIn = 0;
  const auto user = runTask(signUp(account, details("  Ann_Lee "), [&]() -> QCoro::Task<> {
    ++afterSignIn;
    co_return;
  }));
  ASSERT_TRUE(user);
  EXPECT_EQ(user->username, "ann_lee");
  EXPECT_EQ(user->email, "ann@example.org");
  EXPECT_EQ(user->receiveAppNews, true);
  EXPECT_EQ(user->preferredLanguage, "de");
  EXPECT_FALSE(user->sessionToken.empty());
  EXPECT_EQ(account.currentUser(), user);
  EXPECT_EQ(afterSignIn, 1);
  EXPECT_EQ(platform::Preferences::instance().getString(kLastUsernameKey), "ann_lee");

  // Read back from the backend, since the returned user could owe these values to the sent details
  // that fill gaps in a reply.
  const json stored = userRecord(user->objectId);
  EXPECT_EQ(stored.at("username"), "ann_lee");
  EXPECT_EQ(stored.at("receiveAppNews"), true);
  EXPECT_EQ(stored.at("preferredLanguage"), "de");

  // The password went as typed: signing in with it works.
  const json signIn = runTask(account.sendAccountRequest(AccountRequest{
      .method = "POST", .path = "/login", .body = json{{"username", "ann_lee"}, {"password", "Secret 1"}}}));
  EXPECT_EQ(signIn.at("objectId"), user->objectId);
}

TEST_F(AccountSheetPeerTest, ARefusedSignUpKeepsTheSessionAsItWas) {
  runTask(signUp(account, details("ann_lee")));
  const auto first = account.currentUser();
  // Sign-up lower-cases the name, so this clashes with the first account, whose session has to
  // survive the refusal.
  const auto refused = failureOf<CloudRequestException>(signUp(account, details("Ann_Lee")));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), 202) << refused->what();
  EXPECT_EQ(account.currentUser(), first);

  const auto tooShort = failureOf<CloudRequestException>(signUp(account, details(" abc ")));
  ASSERT_TRUE(tooShort);
  EXPECT_STREQ(tooShort->what(), "Username must be at least 4 characters.");
}

TEST_F(AccountSheetPeerTest, AResetNamesTheAccountItsLinkGoesTo) {
  runTask(signUp(account, details("ann_lee")));
  // The reset has to work without a session, and the email is matched despite its capitals.
  runTask(account.logout());
  const auto target = runTask(requestPasswordReset(account, "ANN@example.org", "zh_Hant"));
  EXPECT_EQ(target, (PasswordResetTarget{"ann_lee", "ann@example.org"}));

  const auto unknown = failureOf<CloudRequestException>(requestPasswordReset(account, "nobody", "de"));
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->code(), static_cast<int>(CloudErrorCode::objectNotFound));
}

TEST_F(AccountSheetPeerTest, DeletingTheAccountRemovesItOnTheBackendAndHere) {
  const auto user = runTask(signUp(account, details("ann_lee")));
  ServiceAccountSheetBackend backend(account, userDataSyncService());
  // This view answers yes to the confirmation by default, so the deletion goes ahead.
  auto view = std::make_shared<testing::RecordingSheetView>();
  runTask(deleteAccountFromSheet(view, backend));
  EXPECT_EQ(view->messages, std::vector<std::string>{"account_delete_success"})
      << "the identity revocation and the deletion both answered";
  EXPECT_FALSE(account.currentUser());

  // The same credentials log in after a sign-up in the first test, so the refusal here means the
  // account is gone, not that the password is wrong.
  const auto gone = failureOf<CloudRequestException>(account.sendAccountRequest(AccountRequest{
      .method = "POST", .path = "/login", .body = json{{"username", "ann_lee"}, {"password", "Secret 1"}}}));
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->code(), static_cast<int>(CloudErrorCode::objectNotFound));
}

}  // namespace
}  // namespace orvane::user_data
