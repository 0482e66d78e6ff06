#pragma once

#include <optional>

namespace orvane::root {

// The device pixel ratio of the application's main view; none without a view.
std::optional<double> mainViewPixelRatio();

}  // namespace orvane::root
