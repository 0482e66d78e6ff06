/*
 * Creates the shared inputs on first use and puts the stored path switch into the same notifier
 * that the overlay controller listens to.
 */
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"

#include "platform/core/preferences.h"

namespace orvane::planning {

EclipseOverlayInputs& EclipseOverlayInputs::instance() {
  static EclipseOverlayInputs inputs;
  return inputs;
}

void loadEclipsePathLayerPreference(EclipseOverlayInputs& inputs) {
  inputs.eclipsePathLayerEnabled.setValue(
      platform::Preferences::instance().getBool(kEclipsePathLayerPreference).value_or(false));
}

}  // namespace orvane::planning
