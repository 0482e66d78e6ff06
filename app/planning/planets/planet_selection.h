#pragma once

#include <optional>

#include "planning/planets/core/planet_night_rows.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The planet the planets panel's row tap chose, application-wide (none at
// start), and whether the panel shows it instead of its list. Both are
// cleared when the astro-targets pane closes. UI thread only.
platform::ValueNotifier<std::optional<PlanetNightRow>>& selectedPlanetSlot();
platform::ValueNotifier<bool>& showSelectedPlanetSlot();

// A row tap: the row becomes the selected planet, shown instead of the list,
// and the planet becomes the astro-target pane's chosen target.
void selectPlanet(const PlanetNightRow& row);

// The selected planet while the planets are shown and one is chosen; else none.
std::optional<PlanetNightRow> currentPlanetSelection();

// Clears both slots (the astro-target pane closed).
void clearPlanetSelection();

}  // namespace orvane::planning
