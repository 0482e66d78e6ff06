/*
 * Turns a saved filter wheel into a connection target and picks the wheel to connect from the
 * devices an INDIGO server has announced.
 */
#include "equipment/focusers/core/filter_wheel_server_target.h"

namespace orvane::equipment {

FilterWheelServerTarget filterWheelTargetOf(const SavedFilterWheel& savedWheel) {
  return {.host = savedWheel.host, .port = savedWheel.port, .deviceName = savedWheel.deviceName};
}

std::optional<std::string> pickFilterWheelDevice(const std::optional<std::string>& preferred,
                                                 const IndigoDeviceTable& devices) {
  const std::string name = preferred.value_or("");
  // A named device never falls back to another announced wheel; an empty name counts as no
  // preference.
  if (!name.empty()) return isFilterWheelDevice(devices, name) ? std::optional(name) : std::nullopt;
  for (const std::string& device : devices.deviceNames()) {
    if (isFilterWheelDevice(devices, device)) return device;
  }
  return std::nullopt;
}

}  // namespace orvane::equipment
