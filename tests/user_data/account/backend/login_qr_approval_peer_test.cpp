/*
 * Feeds QR texts to onScannerDetect and compares what the page records with the channel state the
 * backend reports. One account service plays both devices: its signed-in user approves, while
 * openChannel() and poll() send requests that name no session token. The page keeps its state from
 * one scan to the next, and that state decides whether a further code is sent, so the order of the
 * scans matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/login_channel.h"
#include "user_data/account/login_qr_approval.h"
#include "user_data/account/recording_scanner_page.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;
using orvane::testing::runTask;
using testing::RecordingScannerPage;

// The scanning side of the QR sign-in against the backend's login channels: a
// signed-in device approves the code another device shows, once per rotation.
class LoginQrApprovalPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // The raw request only creates the user at the backend. Adopting the reply is what makes it
    // the service's current user, and the username is filled in by hand.
    const json reply = runTask(account.sendAccountRequest(
        {.method = "POST", .path = "/users", .body = json{{"username", "approver"}, {"password", "pw"}}}));
    runTask(account.adoptCloudUser(
        CloudUser{.objectId = reply.at("objectId"), .username = "approver", .sessionToken = reply.at("sessionToken")}));
  }
  // What the device that wants to sign in does: opens a channel (no session).
  LoginChannel openChannel() {
    const json result = runTask(account.sendAccountRequest({.method = "POST", .path = "/functions/orvaneCreateLoginChannel"})).at("result");
    // at() throws on a missing field, so an incomplete reply fails here and not later as an empty
    // nonce.
    return LoginChannel{.channelId = result.at("channelId"), .claimKey = result.at("claimKey"), .nonce = result.at("nonce")};
  }
  LoginChannelStatus poll(const LoginChannel& channel) {
    const json reply = runTask(account.sendAccountRequest(
        {.method = "POST",
         .path = "/functions/orvanePollLoginChannel",
         .body = json{{"channelId", channel.channelId}, {"claimKey", channel.claimKey}}}));
    return parseLoginChannelStatus(reply.at("result"));
  }
  // Runs one detection to its end, so the checks after it see the final page state. A completed
  // approval closes the page, which is why busy is checked only while it is shown.
  void scan(const std::string& text) {
    runTask(onScannerDetect(page, {text}, false, account));
    if (page->shown) {
      EXPECT_FALSE(page->busy) << "a page still shown is ready for the next code";
    }
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  AccountService account;
  std::shared_ptr<RecordingScannerPage> page = std::make_shared<RecordingScannerPage>();
};

TEST_F(LoginQrApprovalPeerTest, TheCodeIsApprovedAgainOnlyAfterItsRotation) {
  LoginChannel channel = openChannel();
  scan(channelQrPayload(channel));
  // The confirming status carries no duration, whereas the failures below carry 8s and 5s.
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"computer_login_confirming", std::nullopt}));
  EXPECT_EQ(page->rememberedChannelId, channel.channelId);
  // The first approval rotated the nonce, and polling is how the showing device learns the new
  // one.
  const LoginChannelStatus scanned = poll(channel);
  ASSERT_TRUE(scanned.isScanned());
  ASSERT_TRUE(scanned.nonce);
  ASSERT_NE(*scanned.nonce, channel.nonce);

  // The same frame again, and another channel's code, send nothing while the page waits.
  const auto shownBefore = page->statuses.size();
  scan(channelQrPayload(channel));
  scan(loginQrPayload(openChannel().channelId, "other"));
  EXPECT_EQ(page->statuses.size(), shownBefore);
  EXPECT_TRUE(poll(channel).isScanned());

  // Only the nonce changes; the channel id stays the one the page remembers. That makes the code
  // new to the page and lets the second approval through.
  channel.nonce = *scanned.nonce;
  scan(channelQrPayload(channel));
  EXPECT_TRUE(page->done);
  EXPECT_FALSE(page->shown);
  EXPECT_EQ(page->notice, "computer_login_scan_success");
  EXPECT_TRUE(poll(channel).isApproved());
  EXPECT_TRUE(account.currentUser()) << "approving leaves this device's session alone";
}

TEST_F(LoginQrApprovalPeerTest, AnOutdatedCodeFailsOnceAndIsNotRetried) {
  const LoginChannel channel = openChannel();
  // The channel exists but never had this nonce, so the backend refuses the approval.
  scan(loginQrPayload(channel.channelId, "old-nonce"));
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"scan_qr_login_no_photo", 8s}));
  // The failed code is kept as channel id and nonce together, "abc:old-nonce" for a channel "abc".
  // A fresh nonce of the same channel therefore does not match it.
  EXPECT_EQ(page->lastFailedCode, channel.channelId + ":old-nonce");

  const auto shownBefore = page->statuses.size();
  scan(loginQrPayload(channel.channelId, "old-nonce"));
  EXPECT_EQ(page->statuses.size(), shownBefore) << "the camera held on the failed code sends nothing";
  // Still pending: the refused approval did not count as the first scan.
  EXPECT_EQ(poll(channel).status, "pending");

  scan(channelQrPayload(channel));  // a fresh code of the channel still goes through
  EXPECT_EQ(page->lastStatus().text, "computer_login_confirming");
}

TEST_F(LoginQrApprovalPeerTest, OtherFailuresShowTheBackendsMessageAndCode) {
  const LoginChannel channel = openChannel();
  // Ends the session at the backend only. The service still holds its user, so the scan goes out
  // with a token that is no longer valid.
  runTask(account.sendAccountRequest(
      {.method = "POST", .path = "/logout", .sessionToken = account.currentUser()->sessionToken}));
  scan(channelQrPayload(channel));
  // The text is the backend's message followed by its error code in brackets.
  EXPECT_EQ(page->lastStatus(), (RecordingScannerPage::Status{"Invalid session token [209]", 5s}));
  // Nothing was approved, so the page is not tied to this channel.
  EXPECT_FALSE(page->rememberedChannelId);
  EXPECT_TRUE(page->shown);
}

}  // namespace
}  // namespace orvane::user_data
