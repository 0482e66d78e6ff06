#include "base/bluetooth_off.h"

#include <string>
#include <string_view>

#include "base/unicode_text.h"

namespace orvane::base {

BluetoothOffError::BluetoothOffError() : std::runtime_error("bluetooth_off") {}

bool isBluetoothOffError(const std::exception& error) {
  if (dynamic_cast<const BluetoothOffError*>(&error) != nullptr) return true;
  const std::string text = lowerCaseText(error.what());
  for (std::string_view wording : {"bluetooth_off", "adapter is off", "bluetooth must be turned on", "bluetooth is off"}) {
    if (text.find(wording) != std::string::npos) return true;
  }
  return false;
}

}  // namespace orvane::base
