#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "equipment/focusers/focuser_clock.h"
#include "equipment/focusers/focuser_driver.h"
#include "platform/services/byte_link.h"

namespace orvane::equipment {

// The protocols focusers are spoken to in.
enum class FocuserProtocol {
  eafFrames,  // ZWO EAF frames, paired by key (Bluetooth serial, a serial port)
};

// What connecting a focuser takes.
struct FocuserConnectOptions {
  // The pairing key: the saved focuser's, or a fresh one for a new focuser.
  std::string key;
  // How long pairing waits for the focuser's button.
  std::chrono::milliseconds unlockTimeout{90'000};
  // Called when the focuser asks for its button to be pressed.
  std::function<void()> onButtonPrompt;
  // Called when the link fails or ends after connecting.
  std::function<void()> onLinkLost;
  FocuserClock clock = loopFocuserClock();
};

enum class FocuserConnectErrorKind {
  notPaired,  // the focuser refused the key, gave no answer or its button was not pressed
};

class FocuserConnectError : public std::runtime_error {
 public:
  FocuserConnectError(FocuserConnectErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  FocuserConnectErrorKind kind() const noexcept { return kind_; }

 private:
  FocuserConnectErrorKind kind_;
};

// The one place that knows the focuser drivers: connects the driver of
// `protocol` over `link`. Throws FocuserConnectError.
QCoro::Task<std::unique_ptr<FocuserDriver>> connectFocuserDriver(FocuserProtocol protocol,
                                                                 std::unique_ptr<platform::ByteLink> link,
                                                                 FocuserConnectOptions options);

}  // namespace orvane::equipment
