/*
 * Works out which filter kinds are on after a stored filter is read, in one pass over the current
 * names that keeps the stored ones and those the filter did not know.
 */
#include "planning/sky_events/calendar/core/agenda_filter_names.h"

#include <algorithm>

namespace orvane::planning {

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> restoredAgendaFilterNames(const std::vector<std::string>& allNames,
                                                   const std::vector<std::string>& storedOn,
                                                   const std::optional<std::vector<std::string>>& known) {
  std::vector<std::string> knownNames;
  if (known) {
    knownNames = *known;
  } else {
    for (const std::string& name : allNames) {
      if (name != kPlanFilterName) knownNames.push_back(name);
    }
  }
  std::vector<std::string> on;
  for (const std::string& name : allNames) {
    // With all names a, b and c, stored {a} and known {a, b}, the result is a and c: b was known
    // and left off.
    if (contains(storedOn, name) || !contains(knownNames, name)) on.push_back(name);
  }
  return on;
}

}  // namespace orvane::planning
