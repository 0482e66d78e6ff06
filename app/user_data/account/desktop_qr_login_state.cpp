/*
 * Runs the desktop's side of signing in through a QR code. startQrLogin opens a channel, and its
 * reply starts two timers whose ticks poll the channel and rotate the code until it is approved,
 * finished or closed. Each request remembers the generation it began in, and its reply is used
 * only while stillCurrent holds. The coroutines share the channel's id, key and code, and report
 * changes through the hooks.
 */
#include "user_data/account/desktop_qr_login_state.h"

#include <exception>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "user_data/sync/sync_failure_text.h"

namespace orvane::user_data {

std::shared_ptr<DesktopQrLoginState> DesktopQrLoginState::create(LoginChannelClient& client, Hooks hooks) {
  std::shared_ptr<DesktopQrLoginState> state(new DesktopQrLoginState(client, std::move(hooks)));
  std::weak_ptr<DesktopQrLoginState> weak = state;
  // The timers are members, so capturing a shared_ptr here would make the object keep itself
  // alive. A tick holds it only once lock() succeeds.
  QObject::connect(&state->pollTimer_, &QTimer::timeout, [weak] {
    if (auto self = weak.lock()) platform::runDetached(self->pollTick());
  });
  QObject::connect(&state->rotationTimer_, &QTimer::timeout, [weak] {
    if (auto self = weak.lock()) platform::runDetached(self->rotationTick());
  });
  return state;
}

DesktopQrLoginState::DesktopQrLoginState(LoginChannelClient& client, Hooks hooks)
    : client_(client), hooks_(std::move(hooks)) {
  pollTimer_.setInterval(std::chrono::seconds(2));
}

DesktopQrLoginState::~DesktopQrLoginState() = default;

void DesktopQrLoginState::startQrLogin() {
  stopTimers();
  // Empty ids make a tick return at once, and the raised generation makes replies still under way
  // stale. close() is final: open_ is not set again here, so a channel opened after it is dropped.
  channelId_.clear();
  claimKey_.clear();
  loginCode_.clear();
  ++generation_;
  setState(DesktopQrState::loading);
  platform::runDetached(openChannel(generation_));
}

QCoro::Task<> DesktopQrLoginState::openChannel(unsigned generation) {
  // Keeps the object alive across the wait, even if its owner lets go. shared_from_this needs an
  // object made by create().
  const auto self = shared_from_this();
  try {
    QCoro::Task<LoginChannel> creating = client_.createLoginChannel();
    const LoginChannel channel = co_await std::move(creating);
    if (!stillCurrent(generation)) co_return;
    channelId_ = channel.channelId;
    claimKey_ = channel.claimKey;
    loginCode_ = channelQrPayload(channel);
    rotationTimer_.setInterval(channel.rotateAfter);
    rotationTimer_.start();
    pollTimer_.start();
    // Comes last, so that the changed hook finds the code in place and the timers running.
    setState(DesktopQrState::waiting);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[account] QR login channel could not be opened: ") + stripSecretsFromMessage(error.what()));
    if (stillCurrent(generation)) setState(DesktopQrState::error);
  }
}

QCoro::Task<> DesktopQrLoginState::pollTick() {
  // A poll slower than the timer makes later ticks skip, so polls do not pile up.
  if (channelId_.empty() || claimKey_.empty() || pollInFlight_) co_return;
  const auto self = shared_from_this();
  const unsigned generation = generation_;
  pollInFlight_ = true;
  try {
    QCoro::Task<LoginChannelStatus> polling = client_.pollLoginChannel(channelId_, claimKey_);
    const LoginChannelStatus status = co_await std::move(polling);
    // Cleared before the generation check: a stale reply that returned with the flag still set
    // would block all polls of the newer channel.
    pollInFlight_ = false;
    if (!stillCurrent(generation)) co_return;
    if (status.isScanned() && status.nonce) {
      const std::string code = loginQrPayload(channelId_, *status.nonce);
      // Polls keep reporting the same scan every two seconds; without this each would raise
      // changed for an unchanged code.
      if (state_ == DesktopQrState::confirming && loginCode_ == code) co_return;
      loginCode_ = code;
      setState(DesktopQrState::confirming);
    } else if (status.isApproved()) {
      stopTimers();
      setState(DesktopQrState::signedIn);
      if (hooks_.notice) hooks_.notice("computer_login_desktop_signed_in");
      QCoro::Task<> waiting = platform::delay(signedInCloseDelay_);
      co_await std::move(waiting);
      // The dialog may have been closed during the delay, so open_ is read again.
      if (open_ && hooks_.closeDialog) hooks_.closeDialog();
    } else if (status.isFinished()) {
      expire();
    }
  } catch (const std::exception& error) {
    // The next tick polls again; a refused sign-in counts as a failed poll.
    pollInFlight_ = false;
    platform::logLine(std::string("[account] QR login poll failed: ") + stripSecretsFromMessage(error.what()));
  }
}

QCoro::Task<> DesktopQrLoginState::rotationTick() {
  // A tick that meets a poll under way is dropped, not queued; the code then rotates at a later
  // tick.
  if (channelId_.empty() || claimKey_.empty() || pollInFlight_) co_return;
  const auto self = shared_from_this();
  const unsigned generation = generation_;
  try {
    QCoro::Task<LoginChannelRotation> rotating = client_.rotateLoginChannel(channelId_, claimKey_);
    const LoginChannelRotation rotation = co_await std::move(rotating);
    if (!stillCurrent(generation)) co_return;
    if (rotation.isRotationActive() && rotation.nonce) {
      loginCode_ = loginQrPayload(channelId_, *rotation.nonce);
      // Only the code changes, so the state stays waiting or confirming and the hook is called
      // directly.
      if (hooks_.changed) hooks_.changed();
    } else {
      expire();
    }
  } catch (const std::exception& error) {
    // A failed request leaves the code and the timers as they are, so the next tick tries again; a
    // reply without an active rotation ends the channel instead.
    platform::logLine(std::string("[account] QR login rotation failed: ") + stripSecretsFromMessage(error.what()));
  }
}

void DesktopQrLoginState::close() {
  open_ = false;
  stopTimers();
}

void DesktopQrLoginState::setState(DesktopQrState state) {
  state_ = state;
  // Hooks may be left unset, and calling an empty std::function throws.
  if (hooks_.changed) hooks_.changed();
}

void DesktopQrLoginState::stopTimers() {
  rotationTimer_.stop();
  pollTimer_.stop();
}

void DesktopQrLoginState::expire() {
  stopTimers();
  if (open_) setState(DesktopQrState::expired);
}

}  // namespace orvane::user_data
