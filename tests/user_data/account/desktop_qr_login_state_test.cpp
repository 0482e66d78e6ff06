/*
 * Drives DesktopQrLoginState through a scripted client, so that each creation, poll and rotation
 * is answered at the moment the test picks. startQrLogin() asks for a channel, and the answer
 * brings the code and starts a poll timer and a rotation timer. Poll answers move the state to
 * confirming, signed in or expired, while rotations replace the nonce in the code or expire the
 * channel. The tests call the ticks themselves instead of waiting for the timers, and the fixture
 * records what the three callbacks report.
 */
#include "user_data/account/desktop_qr_login_state.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/scripted_channel_client.h"

namespace orvane::user_data {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;
using platform::Completer;
using testing::ScriptedChannelClient;

class DesktopQrLoginStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = DesktopQrLoginState::create(client, {.changed = [this] { ++changes; },
                                                 .notice = [this](const char* key) { notices.emplace_back(key); },
                                                 .closeDialog = [this] { ++closed; }});
    // The dialog closes this long after an approval; 1 ms keeps the approval test short.
    state->setSignedInCloseDelay(1ms);
  }
  // Opens the channel "ch" with nonce "n1".
  void openChannel(std::chrono::milliseconds rotateAfter = 10s) {
    state->startQrLogin();
    // A failed ASSERT leaves only this helper, not the calling test. Exactly one creation is
    // expected, so a test that opens a channel twice has to clear the list in between.
    ASSERT_EQ(client.creations.size(), 1u);
    client.creations.back().complete(
        LoginChannel{.channelId = "ch", .claimKey = "claim", .nonce = "n1", .rotateAfter = rotateAfter});
  }
  // True while either timer runs, so expecting false demands that both have stopped. That both are
  // running has to be checked one by one.
  bool timersRunning() const { return state->pollTimer().isActive() || state->rotationTimer().isActive(); }

  // Declared before the state, so the fixture's own reference to the state is released before the
  // client goes.
  ScriptedChannelClient client;
  std::shared_ptr<DesktopQrLoginState> state;
  int changes = 0;
  int closed = 0;
  std::vector<std::string> notices;
};

TEST_F(DesktopQrLoginStateTest, AnOpenedChannelShowsItsCodeAndStartsBothTimers) {
  state->startQrLogin();
  EXPECT_EQ(state->state(), DesktopQrState::loading);
  EXPECT_FALSE(timersRunning());
  client.creations.back().complete(LoginChannel{.channelId = "ch", .claimKey = "claim", .nonce = "n1"});
  EXPECT_EQ(state->state(), DesktopQrState::waiting);
  EXPECT_EQ(state->loginCode(), "orvanelogin:ch:n1");
  EXPECT_EQ(state->pollTimer().interval(), 2000);
  // A ticket without "rotateAfterMs" rotates every 10 s.
  EXPECT_EQ(state->rotationTimer().interval(), 10000);
  EXPECT_TRUE(state->pollTimer().isActive());
  EXPECT_TRUE(state->rotationTimer().isActive());
}

TEST_F(DesktopQrLoginStateTest, ACreationFailureShowsTheErrorWithoutTimers) {
  state->startQrLogin();
  client.creations.back().completeError(std::make_exception_ptr(CloudRequestException("offline")));
  EXPECT_EQ(state->state(), DesktopQrState::error);
  EXPECT_FALSE(timersRunning());
}

TEST_F(DesktopQrLoginStateTest, AScanChangesTheStateOnceForTheSameNonce) {
  openChannel();
  // The tick runs until it waits for the client, which leaves an entry in client.polls. Completing
  // that entry resumes the tick before complete() returns, so the state can be checked on the next
  // line without running the loop.
  platform::runDetached(state->pollTick());
  client.polls.back().complete(LoginChannelStatus{.status = "scanned", .nonce = "n2"});
  EXPECT_EQ(state->state(), DesktopQrState::confirming);
  EXPECT_EQ(state->loginCode(), "orvanelogin:ch:n2");
  // Counted after the first scan, because that scan does report a change; the repeated answer must
  // add none.
  const int changesAfterScan = changes;
  platform::runDetached(state->pollTick());
  client.polls.back().complete(LoginChannelStatus{.status = "scanned", .nonce = "n2"});
  EXPECT_EQ(changes, changesAfterScan);
  // Pending, or scanned without a nonce, changes nothing.
  platform::runDetached(state->pollTick());
  client.polls.back().complete(LoginChannelStatus{.status = "scanned"});
  platform::runDetached(state->pollTick());
  client.polls.back().complete(LoginChannelStatus{.status = "pending", .nonce = "n3"});
  EXPECT_EQ(changes, changesAfterScan);
  EXPECT_EQ(state->loginCode(), "orvanelogin:ch:n2");
}

TEST_F(DesktopQrLoginStateTest, OnePollAtATimeAndNoRotationDuringIt) {
  openChannel();
  platform::runDetached(state->pollTick());
  EXPECT_TRUE(state->pollInFlight());
  // Both ticks give up because the first poll is still unanswered. A rotation at this point could
  // replace the nonce while the poll's answer is on its way.
  platform::runDetached(state->pollTick());
  platform::runDetached(state->rotationTick());
  EXPECT_EQ(client.polls.size(), 1u);
  EXPECT_TRUE(client.rotations.empty());
  // A failed poll is ignored and the next tick polls again.
  client.polls.back().completeError(std::make_exception_ptr(std::runtime_error("network")));
  EXPECT_FALSE(state->pollInFlight());
  EXPECT_EQ(state->state(), DesktopQrState::waiting);
  platform::runDetached(state->pollTick());
  EXPECT_EQ(client.polls.size(), 2u);
}

TEST_F(DesktopQrLoginStateTest, AnApprovalStopsTheTimersSaysSignedInAndCloses) {
  openChannel();
  platform::runDetached(state->pollTick());
  // Approved without a session token: still "Signed in" and closed.
  client.polls.back().complete(LoginChannelStatus{.status = "approved"});
  EXPECT_EQ(state->state(), DesktopQrState::signedIn);
  EXPECT_FALSE(timersRunning());
  EXPECT_EQ(notices, std::vector<std::string>{"computer_login_desktop_signed_in"});
  // Closing happens after a delay, so the loop has to run. The 30 s are only a ceiling: the wait
  // ends as soon as the callback has been counted.
  EXPECT_TRUE(runLoopUntil([&] { return closed == 1; }, 30s));
}

TEST_F(DesktopQrLoginStateTest, RotationsReplaceTheCodeOrExpireTheChannel) {
  openChannel(3s);
  EXPECT_EQ(state->rotationTimer().interval(), 3000);
  // A rotation that is still pending replaces only the nonce, so n1 becomes n9 in the code and the
  // state stays as it was.
  platform::runDetached(state->rotationTick());
  client.rotations.back().complete(LoginChannelRotation{.status = "pending", .nonce = "n9"});
  EXPECT_EQ(state->loginCode(), "orvanelogin:ch:n9");
  EXPECT_EQ(state->state(), DesktopQrState::waiting);

  platform::runDetached(state->rotationTick());
  client.rotations.back().complete(LoginChannelRotation{.status = "expired"});
  EXPECT_EQ(state->state(), DesktopQrState::expired);
  EXPECT_FALSE(timersRunning());

  // "Show a new code" opens a new channel.
  state->startQrLogin();
  EXPECT_EQ(state->state(), DesktopQrState::loading);
  EXPECT_EQ(client.creations.size(), 2u);
  client.creations.back().complete(LoginChannel{.channelId = "ch2", .claimKey = "c2", .nonce = "m1"});
  EXPECT_EQ(state->loginCode(), "orvanelogin:ch2:m1");
}

TEST_F(DesktopQrLoginStateTest, AFinishedChannelExpires) {
  for (const char* status : {"expired", "consumed"}) {
    // The second pass starts from the expired state left by the first, so this also shows that one
    // object can open channel after channel.
    openChannel();
    platform::runDetached(state->pollTick());
    client.polls.back().complete(LoginChannelStatus{.status = status});
    EXPECT_EQ(state->state(), DesktopQrState::expired) << status;
    EXPECT_FALSE(timersRunning());
    // Without this the next openChannel() would find two creations and stop at its assertion.
    client.creations.clear();
  }
}

TEST_F(DesktopQrLoginStateTest, AnswersAfterClosingChangeNothing) {
  openChannel();
  platform::runDetached(state->pollTick());
  // The poll is still open when the dialog closes. Its late answer may clear the in-flight flag,
  // but must not move the state, report a change or restart a timer.
  state->close();
  EXPECT_FALSE(timersRunning());
  const int changesAtClose = changes;
  client.polls.back().complete(LoginChannelStatus{.status = "scanned", .nonce = "n2"});
  EXPECT_EQ(state->state(), DesktopQrState::waiting);
  EXPECT_EQ(changes, changesAtClose);
  EXPECT_FALSE(state->pollInFlight());
  EXPECT_FALSE(timersRunning());
}

TEST_F(DesktopQrLoginStateTest, AnOlderChannelsCreationIsDropped) {
  state->startQrLogin();
  state->startQrLogin();
  // Two starts leave two open requests. The answer to the first is ignored, so the state keeps
  // loading until the second one is answered.
  client.creations.front().complete(LoginChannel{.channelId = "old", .claimKey = "c", .nonce = "n"});
  EXPECT_EQ(state->state(), DesktopQrState::loading);
  client.creations.back().complete(LoginChannel{.channelId = "new", .claimKey = "c", .nonce = "n"});
  EXPECT_EQ(state->channelId(), "new");
}

}  // namespace
}  // namespace orvane::user_data
