#pragma once

#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The page follows the home map's camera pin: a pin moved elsewhere reloads
// the scene at its new place after the next frame; while the user drags the
// pin over a complete synthetic scene, loading waits and the eye moves inside
// the scene on screen, and when the pin is dropped the scene loads there.
// Returns the listeners, which the page removes when it closes.
std::vector<platform::ListenerHandle> installPinFollowing(ViewfinderPage& page);

}  // namespace orvane::viewfinder
