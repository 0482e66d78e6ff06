#pragma once

namespace orvane::root {

// The plan-shot sheet's Overwrite, which stores the current pins, time and
// framing into the shot, and its selection of a shot of the plans' layer.
void connectPlanningToMap();

}  // namespace orvane::root
