/*
 * Keeps the target's declination in the preferences and gathers it with the shared camera values
 * into the inputs of the star-trail rules; it also formats the resulting time limits.
 */
#include "planning/exposure/star_trail_calculator_state.h"

#include <cmath>
#include <cstdio>

#include "common/format/value_formatters.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/core/exposure_ladders.h"
#include "common/settings/exposure_settings.h"
#include "planning/photo_calculators/camera/sensor_entries.h"

namespace orvane::planning {

void StarTrailCalculatorState::restore() {
  common::loadCameraBodyPrefs();
  common::restoreExposureSettings();
  common::restoreFocalLengthPref();
  prefs_.load();
  // A missing or non-finite stored value leaves the present declination as it is.
  if (const auto stored = prefs_.getDouble("dec"); stored && std::isfinite(*stored)) declination_ = *stored;
}

void StarTrailCalculatorState::setDeclination(double degrees) {
  declination_ = degrees;
  prefs_.setDouble("dec", degrees);
}

// Reads the shared values at the moment of the call, so the inputs have to be built again after
// any of them changes.
StarTrailInputs StarTrailCalculatorState::inputsFor(const common::CameraSensor& body) const {
  return {.sensorWidthMm = body.widthMm,
          .focalLengthMm = common::lensFocalLengthMm().value(),
          .fNumber = common::exposureAperture().value(),
          .declinationDeg = declination_,
          .pixelPitchUm = pixelPitchUm(body),
          .circleOfConfusionMm = common::circleOfConfusionMm(body, common::cocPixelLevel().value())};
}

std::string formatMaxExposure(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return "—";
  const double snapped = common::nearestShutterSpeed(seconds);
  // Tests the snapped value, not the input: a time just under a second that snaps to 1 is shown as
  // "1.0 s".
  if (snapped < 1) return common::formatExposureTime(snapped);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", snapped);
  return text;
}

}  // namespace orvane::planning
