#pragma once

#include <optional>
#include <string>

namespace orvane::home {

// The id of the planning section at an index of the home screen's planning
// sections ("planning.astro" …), or none past them.
std::optional<std::string> planningSectionIdAt(int index);

// The date-time panel's reset: the planning time follows now again, the
// panel's second ticker runs, and one selection tick is played.
void resetPlanningTimeToNow();

}  // namespace orvane::home
