#pragma once

#include <optional>

namespace orvane::planning {

// The scene ground of an applied plan: a value that is not finite counts as
// none; the explicit flag follows whether a value is there, and the value is
// published and stored.
void restoreSceneGroundElevation(std::optional<double> metres);

}  // namespace orvane::planning
