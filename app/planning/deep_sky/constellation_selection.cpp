/*
 * Keeps the selected constellation in one process-wide notifier, while the astro-target slots hold
 * the flags that make it count.
 */
#include "planning/deep_sky/constellation_selection.h"

#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/ephemeris_slots.h"

namespace orvane::planning {

platform::ValueNotifier<std::optional<ConstellationTarget>>& selectedConstellation() {
  static platform::ValueNotifier<std::optional<ConstellationTarget>> target;
  return target;
}

std::optional<ConstellationTarget> currentConstellationSelection() {
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  // The notifier can still hold a constellation while either flag is off, so its value alone does
  // not mean that one is selected.
  if (!flags.constellationsShown || !flags.constellationChosen) return std::nullopt;
  return selectedConstellation().value();
}

void selectConstellation(const ConstellationTarget& target) {
  // Set before either flag, so code that reacts to a flag already reads the new constellation.
  selectedConstellation().setValue(target);
  AstroTargetSlots& targets = AstroTargetSlots::instance();
  targets.setChosen(AstroTargetKind::constellations, true);
  // Last: the flag makes the page show the selected target.
  targets.setShown(AstroTargetKind::constellations, true);
}

bool constellationWorkspaceActive() { return EphemerisSlots::instance().viewHooks.constellations; }

}  // namespace orvane::planning
