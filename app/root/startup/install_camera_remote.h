#pragma once

namespace orvane::root {

// The camera-remote page for the views that open it: the dialogs' page
// builder and the device rows' open action.
void installCameraRemotePorts();

}  // namespace orvane::root
