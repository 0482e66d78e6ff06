/*
 * Finds the planning tab for a feature identifier by comparing its first two parts.
 */
#include "home/menu/core/planning_tabs.h"

namespace orvane::home {

std::optional<int> planningTabIndexFor(std::string_view featureId) {
  const std::size_t firstDot = featureId.find('.');
  if (firstDot == std::string_view::npos) return std::nullopt;
  const std::size_t secondDot = featureId.find('.', firstDot + 1);
  // Without a second dot `secondDot` is npos, and substr then keeps the whole identifier.
  const std::string_view head = featureId.substr(0, secondDot);
  for (const PlanningTab& tab : kPlanningTabs) {
    if (tab.identifier == head) return tab.index;
  }
  return std::nullopt;
}

}  // namespace orvane::home
