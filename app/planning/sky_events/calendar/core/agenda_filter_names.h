#pragma once

#include <optional>
#include <string_view>
#include <string>
#include <vector>

namespace orvane::planning {

// The name of the agenda filter kind of the user's own plans; older stored
// filters did not know it.
inline constexpr std::string_view kPlanFilterName = "plan";

// The names of the agenda filter kinds that are on after reading a stored
// filter: every kind (of allNames, in its order) whose name is in `storedOn`
// or is not in `known`. Without a stored known list the known names are all
// but "plan", so kinds added after the filter was saved start switched on.
std::vector<std::string> restoredAgendaFilterNames(const std::vector<std::string>& allNames,
                                                   const std::vector<std::string>& storedOn,
                                                   const std::optional<std::vector<std::string>>& known);

}  // namespace orvane::planning
