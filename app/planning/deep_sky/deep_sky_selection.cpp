/*
 * Keeps the selected deep-sky object in a process-wide notifier and its chosen, shown and source
 * fields in AstroTargetSlots. selectDeepSkyObject writes both sides, and currentDeepSkySelection
 * joins them into one snapshot.
 */
#include "planning/deep_sky/deep_sky_selection.h"

#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/ephemeris_slots.h"

namespace orvane::planning {

platform::ValueNotifier<std::optional<common::DeepSkyObject>>& selectedDeepSkyObject() {
  static platform::ValueNotifier<std::optional<common::DeepSkyObject>> object;
  return object;
}

DeepSkySelectionState currentDeepSkySelection() {
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  DeepSkySelectionState state;
  // The notifier can still hold an object while nothing is chosen, so the flag decides whether it
  // counts.
  if (flags.deepSkyChosen) state.object = selectedDeepSkyObject().value();
  state.flag = flags.deepSkyShown;
  state.source = flags.deepSkyListMode;
  return state;
}

void selectDeepSkyObject(const common::DeepSkyObject& object, std::string_view source) {
  // Set before the flags, so whoever reacts to them already finds the new object.
  selectedDeepSkyObject().setValue(object);
  AstroTargetSlots& targets = AstroTargetSlots::instance();
  targets.setDeepSkyListMode(std::string(source));
  targets.setChosen(AstroTargetKind::deepSky, true);
  // Last: the flag makes the page show the selected target.
  targets.setShown(AstroTargetKind::deepSky, true);
}

bool deepSkyWorkspaceActive() { return EphemerisSlots::instance().viewHooks.deepSky; }

}  // namespace orvane::planning
