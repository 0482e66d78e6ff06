/*
 * Copies the bracketing switch and shot count out of the shared exposure settings; a later change
 * needs a new call.
 */
#include "planning/exposure/bracketing_settings.h"

#include "common/settings/exposure_settings.h"

namespace orvane::planning {

BracketingSettings currentBracketingSettings() {
  common::restoreExposureSettings();
  const common::ExposureSettings& settings = common::exposureSettings();
  return {.on = settings.bracketsOn.value(), .shotsPerBracket = settings.bracketShots.value()};
}

}  // namespace orvane::planning
