#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "planning/ephemeris/transit_preview/core/transit_preview_target.h"

namespace orvane::planning::ephemeris {

// The host's choice of chips and focus.
struct TransitFocusState {
  std::set<std::string> selectedIds;
  std::optional<std::string> focusId;
  bool userPicked = false;
  std::optional<AircraftFocus> aircraftFocus;
};

// The chips on at the start: the Sun when allowed, else the Moon when allowed, else none.
std::set<std::string> initialTransitSelection(const SkyTargetKinds& allowed);

// The focused target among the candidates, or none when there are none.
// `feedTransitBody` is "sun" or "moon" when the live aircraft feed follows a
// transit across that body (its selected candidate's first prediction
// without an aircraft focus, the followed transit with one). Updates the
// selection, focus id and user-picked flag as the choice goes.
std::optional<TransitPreviewTarget> chooseTransitFocus(TransitFocusState& state,
                                                       const std::vector<TransitPreviewTarget>& candidates,
                                                       const std::optional<std::string>& feedTransitBody);

// A chip tap: toggles the chip (the last one on stays on), focuses it and
// drops the aircraft focus.
void toggleTransitTarget(TransitFocusState& state, const TransitPreviewTarget& target);

// The planner's focus request: a request with an aircraft clears the chips;
// either way the aircraft focus becomes the request's value.
void applyAircraftFocusRequest(TransitFocusState& state, const std::optional<AircraftFocus>& request);

// The target that stands for the focused aircraft: its label, direction and
// ids, one plane or several.
TransitPreviewTarget aircraftFocusTarget(const AircraftFocus& focus);

}  // namespace orvane::planning::ephemeris
