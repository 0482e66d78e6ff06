/*
 * Keeps the chosen planet in two application-wide slots and ties it to the shared astro-target
 * flags. Selecting fills the slots before it raises the flags, so whoever reacts to a flag already
 * finds the row. Reading goes by the flags first, and clearing empties the slots but leaves the
 * flags alone.
 */
#include "planning/planets/planet_selection.h"

#include "planning/ephemeris/astro/astro_target_slots.h"

namespace orvane::planning {

// A function-local static, created on the first call; later calls return the same object, so
// listeners and writers meet on it.
platform::ValueNotifier<std::optional<PlanetNightRow>>& selectedPlanetSlot() {
  static platform::ValueNotifier<std::optional<PlanetNightRow>> slot;
  return slot;
}

platform::ValueNotifier<bool>& showSelectedPlanetSlot() {
  static platform::ValueNotifier<bool> slot{false};
  return slot;
}

void selectPlanet(const PlanetNightRow& row) {
  selectedPlanetSlot().setValue(row);
  showSelectedPlanetSlot().setValue(true);
  AstroTargetSlots& targets = AstroTargetSlots::instance();
  targets.setChosen(AstroTargetKind::planets, true);
  // Last: the flag makes the pane show the chosen planet.
  targets.setShown(AstroTargetKind::planets, true);
}

std::optional<PlanetNightRow> currentPlanetSelection() {
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  if (!flags.planetsShown || !flags.planetChosen) return std::nullopt;
  return selectedPlanetSlot().value();
}

void clearPlanetSelection() {
  selectedPlanetSlot().setValue(std::nullopt);
  showSelectedPlanetSlot().setValue(false);
}

}  // namespace orvane::planning
