#pragma once

#include <functional>

namespace orvane::platform {

using Callback = std::function<void()>;

enum class Priority : int { low, high };

}  // namespace orvane::platform

namespace orvane::platform::ui {

// Another namespace than orvane::platform: no clash.
using Callback = std::function<void(int)>;

}  // namespace orvane::platform::ui
