#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::camera {

// The equipment the camera page can connect besides cameras: the choice of
// the hardware sheet.
enum class HardwareKind { virtualRig, sharpCap, astroCamera, directMount, focuser, filterWheel };

// The kinds the hardware sheet offers, in its order. `staffTools` is the
// staff check's answer, none when no check is installed: the virtual rig
// shows unless staff tools are off, the filter wheel only when they are on.
std::vector<HardwareKind> offeredHardwareKinds(std::optional<bool> staffTools);

// The kind's stable name ("virtual", "sharpCap", "astroCamera",
// "directMount", "focuser", "filterWheel") and back; none for another text.
std::string hardwareKindName(HardwareKind kind);
std::optional<HardwareKind> parseHardwareKind(std::string_view name);

}  // namespace orvane::camera
