/*
 * Holds one set of flags for the astro targets and tells listeners when it changes. The setters
 * return early when the value is already there; real changes pass through changed, which brings
 * onMap in line and then notifies.
 */
#include "planning/ephemeris/astro/astro_target_slots.h"

namespace orvane::planning {

namespace {

// Pointers to members let the two setters share one lookup from kind to field instead of a switch
// each.
struct KindFields {
  bool AstroTargetFlags::*shown;
  bool AstroTargetFlags::*chosen;
};

KindFields fieldsOf(AstroTargetKind kind) {
  switch (kind) {
    case AstroTargetKind::planets: return {&AstroTargetFlags::planetsShown, &AstroTargetFlags::planetChosen};
    case AstroTargetKind::stars: return {&AstroTargetFlags::starsShown, &AstroTargetFlags::starChosen};
    case AstroTargetKind::constellations:
      return {&AstroTargetFlags::constellationsShown, &AstroTargetFlags::constellationChosen};
    case AstroTargetKind::deepSky: return {&AstroTargetFlags::deepSkyShown, &AstroTargetFlags::deepSkyChosen};
    case AstroTargetKind::asteroids: return {&AstroTargetFlags::asteroidsShown, &AstroTargetFlags::asteroidChosen};
  }
  return {&AstroTargetFlags::planetsShown, &AstroTargetFlags::planetChosen};
}

// Clears the shown flags alone; choices and the list mode stay as they are.
void allOff(AstroTargetFlags& flags) {
  flags.planetsShown = flags.starsShown = flags.constellationsShown = flags.deepSkyShown = flags.asteroidsShown =
      false;
}

}  // namespace

AstroTargetSlots& AstroTargetSlots::instance() {
  static AstroTargetSlots slots;
  return slots;
}

void AstroTargetSlots::setShown(AstroTargetKind kind, bool shown) {
  bool& field = flags_.*fieldsOf(kind).shown;
  if (field == shown) return;
  field = shown;
  changed();
}

void AstroTargetSlots::setChosen(AstroTargetKind kind, bool chosen) {
  bool& field = flags_.*fieldsOf(kind).chosen;
  if (field == chosen) return;
  field = chosen;
  changed();
}

void AstroTargetSlots::setDeepSkyListMode(std::optional<std::string> mode) {
  if (flags_.deepSkyListMode == mode) return;
  flags_.deepSkyListMode = std::move(mode);
  changed();
}

void AstroTargetSlots::closeTool() {
  const std::optional<std::string> noMode;
  AstroTargetFlags cleared;
  // With nothing shown, chosen or listed there is nothing to clear, and listeners are not woken.
  if (flags_.deepSkyListMode == noMode && !anyAstroTargetOnMap(flags_) && !flags_.planetChosen && !flags_.starChosen &&
      !flags_.constellationChosen && !flags_.deepSkyChosen && !flags_.asteroidChosen) {
    return;
  }
  flags_ = cleared;
  changed();
}

// Notifies even when the flags were already off. Without deepSky the present list mode is kept.
void AstroTargetSlots::skyTargetRequest(bool deepSky) {
  allOff(flags_);
  if (deepSky) flags_.deepSkyListMode = "catalog";
  changed();
}

// Does not go through changed, so listeners of changes get no notice.
void AstroTargetSlots::resetForTesting() {
  flags_ = {};
  onMap_.setValue(false);
}

// onMap is set first, so a listener of changes finds it in step with the flags.
void AstroTargetSlots::changed() {
  onMap_.setValue(anyAstroTargetOnMap(flags_));
  changes_.notifyChanged();
}

}  // namespace orvane::planning
