/*
 * Renders the bridge's reported state as report text. Each function formats one part from the
 * values it is given, and an absent optional becomes a phrase of its own instead of default
 * numbers. Number, flag and list formatting goes through the shared report helpers, so these lines
 * read like the rest of the report. Only writeDetectSection appends to the caller's text with its
 * own line ends; the others return text without one.
 */
#include "camera/sharpcap/core/sharpcap_status_text.h"

#include "camera/report/core/report_text.h"

namespace orvane::camera {
namespace {

// A control's description; the note says why it cannot be adjusted.
std::string describeControl(const SharpCapCaptureSettings& settings, const std::string& name) {
  for (const SharpCapCaptureControl& control : settings.controls) {
    // The first control of that name is the one described; later duplicates are never reached.
    if (control.name != name) continue;
    std::string note;
    // Read-only is tested first because it is the stronger reason: such a control gets this note
    // even when it also lists no choices.
    if (control.readOnly) {
      note = ", NOT ADJUSTABLE: read-only";
    } else if (!control.writable || control.optionCount < 2) {
      // A single option leaves nothing to choose, so a writable control needs at least two to go
      // without a note. A writable "binning" with no label, value 2 and one option gives: binning
      // "binning" = 2 (1 options, NOT ADJUSTABLE: no choices listed).
      note = ", NOT ADJUSTABLE: no choices listed";
      if (!control.carriedValues.empty()) note += " — control carries: " + joinTexts(control.carriedValues, ", ");
    }
    return control.name + " \"" + (control.label.empty() ? control.name : control.label) + "\" = " + control.value +
           " (" + std::to_string(control.optionCount) + " options" + note + ")";
  }
  return name + " MISSING";
}

}  // namespace

std::string sharpCapLinkStateName(SharpCapBridgeLinkState state) {
  switch (state) {
    case SharpCapBridgeLinkState::disconnected:
      return "disconnected";
    case SharpCapBridgeLinkState::connecting:
      return "connecting";
    // Leaves the switch so that the final return serves this state and also gives the function a
    // value on every path.
    case SharpCapBridgeLinkState::connected:
      break;
  }
  return "connected";
}

std::string bridgeControlText(const std::optional<SharpCapControl>& control) {
  if (!control) return "not reported";
  return "value " + reportReal(control->value) + ", range " + reportReal(control->minimum) + ".." +
         reportReal(control->maximum) + ", automatic " + reportFlag(control->automatic) + ", autoAvailable " +
         reportFlag(control->autoAvailable);
}

std::string bridgePixelSizeText(const std::optional<SharpCapPixelSizeReading>& reading) {
  if (!reading) return "not reported (older bridge)";
  // A missing size is a different case from a missing reading: the bridge did search, so the
  // properties it looked at are listed to show where.
  if (!reading->pixelSizeUm) {
    return "no pixel size on any known property; candidates: " +
           (reading->candidates.empty() ? std::string("none") : joinTexts(reading->candidates, ", "));
  }
  return "pixel " + reportReal(*reading->pixelSizeUm) + "um from " + reading->source + "  binning " +
         std::to_string(reading->binning.value_or(1));
}

std::string bridgeCaptureSettingsText(const SharpCapCaptureSettings& settings) {
  // These three names are always described, so a control the bridge left out shows up as MISSING
  // instead of vanishing from the line.
  std::string text = describeControl(settings, "resolution") + "; " + describeControl(settings, "binning") + "; " +
                     describeControl(settings, "colourSpace");
  if (!settings.controlNames.empty()) text += "; controls on this camera: " + joinTexts(settings.controlNames, ", ");
  return text;
}

std::string bridgeScriptText(const SharpCapStatus& status) {
  // Tested before the comparison, because every later text begins with the version and would start
  // blank without one.
  if (status.scriptVersion.empty()) {
    return "the computer is running a script too old to identify itself (so older than the one this app ships)";
  }
  switch (status.scriptComparison) {
    case SharpCapScriptComparison::shippedNewer:
      return status.scriptVersion +
             " — update SC files. Copy them over and restart SharpCap, which loads it at startup.";
    case SharpCapScriptComparison::sharpCapNewer:
      return status.scriptVersion + " (SC is newer; update this app)";
    case SharpCapScriptComparison::sameRevisionDifferentFiles:
      return status.scriptVersion + " (same revision, different files; update direction unknown)";
    case SharpCapScriptComparison::matches:
      return status.scriptVersion + " (matches the script this app ships)";
    // Shares the return after the switch, which also covers a value outside the enumeration.
    case SharpCapScriptComparison::notCompared:
      break;
  }
  return status.scriptVersion + " (not yet compared with the bundled script)";
}

void writeDetectSection(std::string& out, const std::optional<SharpCapDetectReadout>& detect) {
  if (!detect) {
    out += "detect: not reported (older bridge)\n";
    return;
  }
  // The mode is inserted as reported, so an empty one leaves only the spaces around it.
  out += "detect: available " + reportFlag(detect->available) + "  mode " + detect->mode + "  ready " +
         reportFlag(detect->ready) + "  capturing " + reportFlag(detect->capturing) + "  triggers " +
         std::to_string(detect->triggers) + "\n";
  out += "detectLast: objectSeen " + reportFlag(detect->objectSeen) + "  triggered " + reportFlag(detect->triggered) +
         "  trackFrames " + std::to_string(detect->trackFrames) + "  frameInterval " +
         (detect->frameInterval ? reportReal(*detect->frameInterval) : std::string("unknown")) + "  brightening " +
         reportReal(detect->brightening) + "  discChange " + reportReal(detect->discChange) + "  changedFraction " +
         reportFixed(detect->changedFraction, 4) + "\n";
  // The error line follows the readings and does not replace them.
  if (!detect->error.empty()) out += "detectError: " + detect->error + "\n";
}

}  // namespace orvane::camera
