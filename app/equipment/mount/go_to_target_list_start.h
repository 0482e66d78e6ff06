#pragma once

#include <chrono>
#include <memory>

#include "equipment/mount/go_to_target_chooser_state.h"

namespace orvane::equipment {

// How often the started target list refreshes its positions.
inline constexpr std::chrono::seconds kGoToTargetRefreshPeriod{5};

// The first start of the chooser's target list marks it started, loads the
// targets through the catalogue port and starts a timer that refreshes their
// positions every 5 seconds while the state lives; later starts do nothing.
void startGoToTargetList(const std::shared_ptr<GoToTargetChooserState>& state);

}  // namespace orvane::equipment
