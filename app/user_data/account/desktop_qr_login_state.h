#pragma once

#include <qcoro/qcorotask.h>

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "user_data/account/login_channel_client.h"

namespace orvane::user_data {

// Where the desktop's QR sign-in stands, in the order it usually passes.
enum class DesktopQrState { loading, waiting, confirming, expired, error, signedIn };

// The exchange behind the desktop's "Log in with another device" dialog: it
// opens a login channel, shows its code, rotates the code on the channel's
// timer and polls every 2 s until another device approved it (the poll then
// signs in) or the channel ran out. Timers run only while a code is shown.
// Made shared (create()); its coroutines keep it while they wait, and answers
// that arrive after close() or after a newer start are dropped. UI loop only.
class DesktopQrLoginState : public std::enable_shared_from_this<DesktopQrLoginState> {
 public:
  struct Hooks {
    // The state, the code or the flags changed.
    std::function<void()> changed{};
    // Shows the transient message of a message key where the user is.
    std::function<void(const char* key)> notice{};
    // Closes the dialog (called once, after the sign-in).
    std::function<void()> closeDialog{};
  };

  static std::shared_ptr<DesktopQrLoginState> create(LoginChannelClient& client, Hooks hooks);
  ~DesktopQrLoginState();
  DesktopQrLoginState(const DesktopQrLoginState&) = delete;
  DesktopQrLoginState& operator=(const DesktopQrLoginState&) = delete;

  DesktopQrState state() const { return state_; }
  const std::string& channelId() const { return channelId_; }
  // The text of the QR code shown; empty while loading.
  const std::string& loginCode() const { return loginCode_; }
  bool pollInFlight() const { return pollInFlight_; }
  bool isOpen() const { return open_; }
  const QTimer& rotationTimer() const { return rotationTimer_; }
  const QTimer& pollTimer() const { return pollTimer_; }
  // How long "Signed in" stays before the dialog closes.
  void setSignedInCloseDelay(std::chrono::milliseconds delay) { signedInCloseDelay_ = delay; }

  // Opens a new channel (at the start and for "Show a new code").
  void startQrLogin();
  // One tick of the 2-second poll and of the rotation timer; the timers call
  // them, tests may too.
  QCoro::Task<> pollTick();
  QCoro::Task<> rotationTick();
  // The dialog closed: stops both timers; later answers change nothing.
  void close();

 private:
  DesktopQrLoginState(LoginChannelClient& client, Hooks hooks);
  QCoro::Task<> openChannel(unsigned generation);
  void setState(DesktopQrState state);
  void stopTimers();
  void expire();
  bool stillCurrent(unsigned generation) const { return open_ && generation == generation_; }

  LoginChannelClient& client_;
  Hooks hooks_;
  DesktopQrState state_ = DesktopQrState::loading;
  std::string channelId_;
  std::string claimKey_;
  std::string loginCode_;
  QTimer rotationTimer_;
  QTimer pollTimer_;
  bool pollInFlight_ = false;
  bool open_ = true;
  // Raised by every start, so that a reply for an older channel is dropped.
  unsigned generation_ = 0;
  std::chrono::milliseconds signedInCloseDelay_{700};
};

}  // namespace orvane::user_data
