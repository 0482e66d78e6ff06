#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::user_data {

// What the default description of a new plan takes from the light and
// weather cards. Left empty, the description has no light or weather phrase.
struct PlanDescriptionPort {
  // The short phrase naming the light of the planning time; may be empty.
  std::function<std::string()> lightPhrase{};
  // The weather phrase of the forecast card, or none when no forecast is shown.
  std::function<std::optional<std::string>()> weatherPhrase{};
};
inline common::Port<PlanDescriptionPort> planDescriptionPort{"user_data/plan_saving/PlanDescriptionPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::user_data
