#pragma once

#include <string_view>

namespace orvane::camera {

// Whether a Nikon body's advertised name marks one that pairs with
// SnapBridge only (the Z 8 and Z 9): trimmed and upper-cased it reads "Z",
// an optional blank or "_", then 8 or 9, then a blank, "_" or the end.
bool isSnapBridgeOnlyNikonName(std::string_view advertisedName);

}  // namespace orvane::camera
