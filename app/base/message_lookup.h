#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvane::base {

// Looks a message up by key in the caller's localised texts.
using MessageLookup = std::function<std::string(std::string_view key)>;

}  // namespace orvane::base
