#pragma once

#include <functional>

namespace orvane::platform {

using Callback = std::function<void()>;
using namespace std::placeholders;

enum class Priority : int;  // opaque: a declaration

template <class T>
struct Holder;

}  // namespace orvane::platform
