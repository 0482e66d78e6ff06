#pragma once

namespace orvane::map {

// The switch of the Google 3D ground setting: publishes the flag, stores it
// under "g3d_auto_ground" and resolves the camera's ground again at once,
// keeping the camera height, so the new choice shows without a pin move.
void setGoogle3dAutoGround(bool on);

}  // namespace orvane::map
