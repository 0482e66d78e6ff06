#pragma once

#include <string_view>

namespace orvane::platform {

// Whether the calling thread is the one the Qt application lives in (the UI
// loop). False when there is no application object.
bool isUiThread();

// Throws std::logic_error naming `operation` unless called on the UI loop.
// Loop helpers call it first: their queues are not shared between threads.
void requireUiThread(std::string_view operation);

}  // namespace orvane::platform
