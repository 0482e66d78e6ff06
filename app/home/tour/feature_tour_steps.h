#pragma once

#include <optional>

#include <qcoro/qcorotask.h>
#include <string_view>
#include <vector>

#include "home/tour/core/feature_tour_plan.h"
#include "home/tour/feature_tour_step.h"

namespace orvane::home {

// The state of the application that the plan rules read now: the pins, the
// base map, the paste candidates.
TourPlanInputs currentTourPlanInputs();

// The tour steps that lead to the feature `id` now, with their actions on
// the date-time panel, the home menu and the map's pins; none when the
// feature has no tour.
std::optional<std::vector<FeatureTourStep>> featureTourSteps(std::string_view id);

// Places the pin at the home map's camera target when it has no position
// (trying every 50 ms, at most 40 times), and selects it as a tap on it
// does. Throw PinServiceUnavailable without the map's pin services.
QCoro::Task<> ensurePinPlaced(TourPin pin);
QCoro::Task<> selectHomeMapPin(TourPin pin);

// The steps of a plan, with the actions bound.
std::vector<FeatureTourStep> tourStepsOf(const std::vector<TourStepPlan>& plan);

}  // namespace orvane::home
