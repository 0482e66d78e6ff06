#pragma once

namespace orvane::root {

// The device location through the computer's positioning service.
void installDeviceLocation();

}  // namespace orvane::root
