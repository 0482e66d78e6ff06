#include "equipment/focusers/usb_focusers.h"

#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::equipment {

QCoro::Task<std::vector<UsbFocuserDevice>> listUsbFocuserDevices() {
  nlohmann::json answer;
  try {
    answer = co_await platform::MethodChannel(kEafUsbChannel).invokeMethod("listDevices");
  } catch (const platform::MissingPluginError&) {
    // No USB side on this platform: simply no USB focusers.
    co_return std::vector<UsbFocuserDevice>{};
  }
  co_return usbFocuserDevicesOf(answer, kEafUsbChannel);
}

}  // namespace orvane::equipment
