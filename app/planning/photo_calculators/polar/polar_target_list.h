#pragma once

#include <string>
#include <vector>

#include "planning/photo_calculators/polar/core/polar_targets.h"

class QWidget;

namespace orvane::planning {

// The single-star alignment targets for now (the synced clock) at the
// observer's place, with names in the language of `context`'s view; the
// catalogue stars only once the packaged star list is loaded.
std::vector<PolarTarget> listPolarTargets(const QWidget* context);

// "35.2° alt · 120° az · Δ40.4°", then " · -1.5 mag" when the target has a magnitude.
std::string polarTargetRowText(const PolarTarget& target);

}  // namespace orvane::planning
