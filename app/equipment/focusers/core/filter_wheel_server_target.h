#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "equipment/focusers/core/saved_filter_wheel.h"
#include "equipment/mount/core/indigo_device_table.h"

namespace orvane::equipment {

// Where connecting a saved filter wheel goes: the INDIGO server and the
// device saved with the wheel, if any.
struct FilterWheelServerTarget {
  std::string host;
  int port = 0;
  std::optional<std::string> deviceName;
  bool operator==(const FilterWheelServerTarget&) const = default;
};

// How long the connect step waits for pickFilterWheelDevice to name a device
// as the server announces its devices.
inline constexpr std::chrono::seconds kFilterWheelDeviceWait{12};

// The target of a saved wheel: its host, port and device name.
FilterWheelServerTarget filterWheelTargetOf(const SavedFilterWheel& savedWheel);

// The wheel device to connect: the preferred device when it is announced as
// a filter wheel (none while it is not, so the caller keeps waiting); with no
// preferred device (or an empty one) the first announced filter wheel; none
// when there is none.
std::optional<std::string> pickFilterWheelDevice(const std::optional<std::string>& preferred,
                                                 const IndigoDeviceTable& devices);

}  // namespace orvane::equipment
