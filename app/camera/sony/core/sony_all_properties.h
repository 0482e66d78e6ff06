#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "camera/sony/core/sony_property_set.h"

namespace orvane::camera {

// Receives the walk's diagnostic lines ("ridizu[props]: …").
using SonyPropsLog = std::function<void(const std::string&)>;

// Walks a GetAllDevicePropData (0x9209) data phase into a property set:
// records from offset 8, at most 4096 of them. None when the phase is shorter
// than 12 bytes or no current value was read. A record that runs past the
// phase ends the walk (logged) and keeps what was read before it.
std::optional<SonyPropertySet> parseSonyAllProperties(std::span<const std::uint8_t> data, const SonyPropsLog& log);

}  // namespace orvane::camera
