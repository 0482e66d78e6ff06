#pragma once

namespace orvane::root {

// The eclipse planner's camera: the camera remote's connected body as its
// camera link, and its runs fired by the shoot sequencer through the
// process's shoot controller, which is also the active capture source while
// a camera is connected and no other source is chosen.
void installEclipseCameraRemotePorts();

}  // namespace orvane::root
