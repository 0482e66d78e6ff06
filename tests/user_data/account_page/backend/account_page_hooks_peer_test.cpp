// The account page's revoke step against the backend peer: it releases the
// identities linked to the signed-in account, only with the caller's session.
#include "user_data/account_page/account_page_hooks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/backend/identity_peer.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/account_sign_up.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::failureOf;
using orvane::testing::runTask;

class AccountPageHooksPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void TearDown() override { sync.disposeSyncService(); }

  void signUpHere(const std::string& username) {
    ASSERT_TRUE(runTask(signUp(account, SignUpDetails{.email = username + "@example.org",
                                                      .password = "pass " + username,
                                                      .emailLanguage = "en",
                                                      .receiveAppNews = false,
                                                      .username = username})));
  }
  // Links a HUAWEI ID to the signed-in account, as the sign-in page does.
  void linkHuaweiId(const std::string& subject) {
    const json code = orvane::testing::callAsProvider(peer(), "orvaneTestIssueHuaweiCode", {{"subject", subject}});
    const json linked = runTask(backend.callCloudFunction("orvaneHuaweiStart", {{"code", code.at("code")}}));
    ASSERT_EQ(linked.value("status", ""), "linked") << linked.dump();
  }
  bool huaweiLinked() {
    return runTask(backend.callCloudFunction("orvaneHuaweiLinkStatus", json::object())).value("linked", false);
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  UserDataSyncService sync{account};
  ServiceAccountSheetBackend backend{account, sync};
};

TEST_F(AccountPageHooksPeerTest, RevokingReleasesTheAccountsLinkedIdentities) {
  signUpHere("revoke_user");
  linkHuaweiId("hw-revoke");
  ASSERT_TRUE(huaweiLinked());
  runTask(revokeDeviceIdentity(backend));
  EXPECT_FALSE(huaweiLinked());
  // Nothing left to revoke is no failure.
  runTask(revokeDeviceIdentity(backend));

  // The released identity no longer signs into this account: signed out, it
  // asks for a decision instead.
  runTask(account.logout());
  const json code = orvane::testing::callAsProvider(peer(), "orvaneTestIssueHuaweiCode", {{"subject", "hw-revoke"}});
  const json answer = runTask(backend.callCloudFunction("orvaneHuaweiStart", {{"code", code.at("code")}}));
  EXPECT_EQ(answer.value("status", ""), "linkRequired") << answer.dump();
}

TEST_F(AccountPageHooksPeerTest, RevokingWithoutASessionIsRefusedAndPassedOn) {
  const auto refused = failureOf<CloudRequestException>(revokeDeviceIdentity(backend));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), static_cast<int>(CloudErrorCode::invalidSession)) << refused->what();
}

}  // namespace
}  // namespace orvane::user_data
