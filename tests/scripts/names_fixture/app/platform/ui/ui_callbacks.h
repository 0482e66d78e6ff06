#pragma once

#include <functional>

namespace orvane::platform {

using Callback = std::function<void()>;

enum class Priority : int { low, high };

}  // namespace orvane::platform

namespace orvane::platform::ui {

// Another namespace than orvane::platform: a homonym, accepted in names-homonyms.txt.
using Callback = std::function<void(int)>;

}  // namespace orvane::platform::ui
