#pragma once

#include <functional>

namespace orvane::common::inline net {

// Whether the system reports no network connection at all. False when that
// cannot be told (no reachability backend, or the test fails). Used on the UI
// loop.
bool isDeviceOffline();

// Replaces the test behind isDeviceOffline (platforms with their own
// connectivity service, tests); an empty function restores the system's.
// Returns the previous one.
std::function<bool()> setDeviceOfflineTest(std::function<bool()> test);

}  // namespace orvane::common::net
