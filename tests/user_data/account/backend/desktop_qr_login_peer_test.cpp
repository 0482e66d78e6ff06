#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "support/backend_peer.h"
#include "support/in_memory_secure_store.h"
#include "support/log_capture.h"
#include "support/peer_accounts.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"
#include "user_data/account/desktop_qr_login_state.h"
#include "user_data/account/login_channel_client.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// The desktop's side of the QR sign-in against the backend's login channels:
// the desktop opens a channel and polls it while a phone, signed in already,
// approves the code twice (the second time with the rotated nonce).
class DesktopQrLoginPeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void SetUp() override {
    BackendPeerTest::SetUp();
    // A name of its own for each test, since a direct run shares one peer.
    static int tests = 0;
    owner = "phoneowner" + std::to_string(++tests);
    runTask(phone.adoptCloudUser(orvane::testing::signUpOnPeer(phone, owner)));
  }

  // A password sign-in of the phone's owner from the desktop's installation,
  // which the QR sign-in's session trim removes.
  std::string earlierDesktopSession() {
    const nlohmann::json reply = runTask(desktop.sendAccountRequest(
        {.method = "POST",
         .path = "/login",
         .body = nlohmann::json{{"username", owner}, {"password", orvane::testing::peerPassword(owner)}},
         .installationId = desktop.installationId()}));
    return reply.at("sessionToken");
  }
  // Whether the backend still honours `token`.
  bool honoured(const std::string& token) {
    try {
      runTask(desktop.sendAccountRequest({.method = "GET", .path = "/users/me", .sessionToken = token}));
      return true;
    } catch (const CloudRequestException&) {
      return false;
    }
  }

  orvane::testing::ScopedInMemorySecureStore keyring;
  std::string owner;
  AccountService phone;
  AccountService desktop;
  AccountLoginChannelClient channels{desktop};
};

TEST_F(DesktopQrLoginPeerTest, ApprovalSignsTheDesktopInOnceAsThePhonesUser) {
  orvane::testing::LogCapture log;
  const std::string earlier = earlierDesktopSession();
  const LoginChannel channel = runTask(channels.createLoginChannel());
  EXPECT_EQ(runTask(channels.pollLoginChannel(channel.channelId, channel.claimKey)).status, "pending");

  // The rotation replaces the nonce while nobody scanned; the old code is then out of date.
  const LoginChannelRotation rotated = runTask(channels.rotateLoginChannel(channel.channelId, channel.claimKey));
  ASSERT_TRUE(rotated.isRotationActive());
  ASSERT_TRUE(rotated.nonce);
  EXPECT_NE(*rotated.nonce, channel.nonce);
  EXPECT_THROW(runTask(phone.approveLoginChannel(channel.channelId, channel.nonce)), CloudRequestException);

  EXPECT_TRUE(runTask(phone.approveLoginChannel(channel.channelId, *rotated.nonce)).isWaitingForRescan());
  const LoginChannelStatus scanned = runTask(channels.pollLoginChannel(channel.channelId, channel.claimKey));
  ASSERT_TRUE(scanned.isScanned());
  ASSERT_TRUE(scanned.nonce);
  EXPECT_FALSE(desktop.currentUser());
  EXPECT_TRUE(runTask(phone.approveLoginChannel(channel.channelId, *scanned.nonce)).approved);

  const LoginChannelStatus approved = runTask(channels.pollLoginChannel(channel.channelId, channel.claimKey));
  EXPECT_TRUE(approved.isApproved());
  ASSERT_TRUE(desktop.currentUser());
  EXPECT_EQ(desktop.currentUser()->username, owner);
  EXPECT_NE(desktop.currentUser()->sessionToken, phone.currentUser()->sessionToken) << "a session of its own";
  // The sign-in trims the installation's older session.
  EXPECT_TRUE(runLoopUntil([&] { return !honoured(earlier); }, 10s));
  // The trim's answer arrives after the backend dropped the session.
  EXPECT_TRUE(runLoopUntil([&] { return !desktop.sessionTrimRunning(); }, 10s));
  EXPECT_TRUE(honoured(desktop.currentUser()->sessionToken));
  // The hand-over happens once; the channel is used up afterwards.
  EXPECT_EQ(runTask(channels.pollLoginChannel(channel.channelId, channel.claimKey)).status, "consumed");
  EXPECT_FALSE(runTask(channels.rotateLoginChannel(channel.channelId, channel.claimKey)).isRotationActive());
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.find(desktop.currentUser()->sessionToken), std::string::npos) << line;
  }
}

TEST_F(DesktopQrLoginPeerTest, AWrongClaimKeyReadsAsAnExpiredChannel) {
  const LoginChannel channel = runTask(channels.createLoginChannel());
  EXPECT_TRUE(runTask(channels.pollLoginChannel(channel.channelId, "not-the-key")).isFinished());
  EXPECT_FALSE(runTask(channels.rotateLoginChannel(channel.channelId, "not-the-key")).isRotationActive());
}

TEST_F(DesktopQrLoginPeerTest, TheDialogStateFollowsTheExchangeToSignedIn) {
  const std::string earlier = earlierDesktopSession();
  int closed = 0;
  auto state = DesktopQrLoginState::create(channels, {.closeDialog = [&] { ++closed; }});
  state->setSignedInCloseDelay(1ms);
  state->startQrLogin();
  ASSERT_TRUE(runLoopUntil([&] { return state->state() != DesktopQrState::loading; }, 10s));
  ASSERT_EQ(state->state(), DesktopQrState::waiting);
  const std::string code = state->loginCode();
  const std::string nonce = code.substr(code.rfind(':') + 1);

  // The dialog's own 2 s poll may be the one that sees an answer first (one
  // poll runs at a time), so the test waits for the state rather than for
  // its own tick.
  runTask(phone.approveLoginChannel(state->channelId(), nonce));
  runTask(state->pollTick());
  ASSERT_TRUE(runLoopUntil([&] { return state->state() == DesktopQrState::confirming; }, 10s));
  EXPECT_NE(state->loginCode(), code) << "the code shows the rotated nonce";

  const std::string rotated = state->loginCode().substr(state->loginCode().rfind(':') + 1);
  runTask(phone.approveLoginChannel(state->channelId(), rotated));
  runTask(state->pollTick());
  EXPECT_TRUE(runLoopUntil([&] { return state->state() == DesktopQrState::signedIn; }, 10s));
  EXPECT_TRUE(runLoopUntil([&] { return closed == 1; }, 30s));
  ASSERT_TRUE(desktop.currentUser());
  EXPECT_EQ(desktop.currentUser()->username, owner);
  EXPECT_TRUE(runLoopUntil([&] { return !honoured(earlier); }, 10s));
  // The trim's answer arrives after the backend dropped the session.
  EXPECT_TRUE(runLoopUntil([&] { return !desktop.sessionTrimRunning(); }, 10s));
}

}  // namespace
}  // namespace orvane::user_data
