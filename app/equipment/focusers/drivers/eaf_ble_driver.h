#pragma once

#include <memory>

#include "equipment/focusers/eaf_session.h"
#include "equipment/focusers/focuser_driver.h"
#include "equipment/focusers/focuser_drivers.h"

namespace orvane::equipment {

// A ZWO EAF focuser spoken to in its frames over one session (Bluetooth
// serial, a serial port, the virtual focuser): each command is one exchange.
class EafBleDriver final : public FocuserDriver {
 public:
  explicit EafBleDriver(std::shared_ptr<EafBleSession> session) : session_(std::move(session)) {}

  QCoro::Task<EafReplyKind> moveTo(long long position) override;
  QCoro::Task<EafReplyKind> setLed(bool on) override;
  QCoro::Task<EafReplyKind> writeSettings(int flags, int maxStep, long long position) override;
  QCoro::Task<std::optional<EafStatus>> readStatus() override;
  QCoro::Task<std::optional<bool>> readLed() override;
  QCoro::Task<std::string> readName() override;
  QCoro::Task<> close() override;

 private:
  std::shared_ptr<EafBleSession> session_;
};

// Opens a session on `link`, pairs with the options' key and answers the
// driver; throws FocuserConnectError notPaired (the session closed) when
// pairing fails.
QCoro::Task<std::unique_ptr<FocuserDriver>> connectEafBleDriver(std::unique_ptr<platform::ByteLink> link,
                                                                FocuserConnectOptions options);

}  // namespace orvane::equipment
