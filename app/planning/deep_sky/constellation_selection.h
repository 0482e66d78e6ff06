#pragma once

#include <optional>

#include "planning/deep_sky/core/constellation_target.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The constellation the map and the ephemeris page show as the selected sky
// target, application-wide. The selection flag (the constellation kind shown
// on the map) and whether one is chosen are the astro-target slots'
// constellation fields, which the ephemeris page follows. UI thread only.

// The selected constellation (none at start).
platform::ValueNotifier<std::optional<ConstellationTarget>>& selectedConstellation();

// The selected constellation while the selection flag is on and one is
// chosen; else none.
std::optional<ConstellationTarget> currentConstellationSelection();

// Makes `target` the selected sky target: the constellation, then its choice
// and the selection flag on.
void selectConstellation(const ConstellationTarget& target);

// Whether the ephemeris page has started in this run, so that the
// constellations panel shows and selects a constellation.
bool constellationWorkspaceActive();

}  // namespace orvane::planning
