/*
 * Picks the driver for a focuser's protocol and passes it the link and the options.
 */
#include "equipment/focusers/focuser_drivers.h"

#include "equipment/focusers/drivers/eaf_ble_driver.h"

namespace orvane::equipment {

// Not a coroutine itself: it returns the driver's task, and an unknown protocol throws from the
// call.
QCoro::Task<std::unique_ptr<FocuserDriver>> connectFocuserDriver(FocuserProtocol protocol,
                                                                 std::unique_ptr<platform::ByteLink> link,
                                                                 FocuserConnectOptions options) {
  switch (protocol) {
    case FocuserProtocol::eafFrames: return connectEafBleDriver(std::move(link), std::move(options));
  }
  throw std::invalid_argument("unknown focuser protocol");
}

}  // namespace orvane::equipment
