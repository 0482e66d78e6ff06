#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "home/tour/core/feature_tour_plan.h"
#include "home/tour/tour_step.h"

namespace orvane::home {

// The state of the application that the plan rules read now: the pins, the
// base map, the paste candidates.
TourPlanInputs currentTourPlanInputs();

// The tour steps that lead to the feature `id` now, with their actions on
// the date-time panel, the home menu and the map's pins; none when the
// feature has no tour.
std::optional<std::vector<TourStep>> featureTourSteps(std::string_view id);

// The steps of a plan, with the actions bound.
std::vector<TourStep> tourStepsOf(const std::vector<TourStepPlan>& plan);

}  // namespace orvane::home
