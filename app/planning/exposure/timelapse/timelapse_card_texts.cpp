/*
 * Formats exposures and ramping limits for the sheet's cards. Numbers are formatted first and then
 * handed to the localized sentences as finished text, so the translations only place them.
 */
#include "planning/exposure/timelapse/timelapse_card_texts.h"

#include <algorithm>
#include <cmath>

#include "common/format/value_formatters.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::planning {

std::string formatFNumberLabel(double fNumber) { return "f/" + common::formatNumberTrimmed(fNumber); }

std::string formatCameraExposure(const std::optional<CameraExposure>& exposure) {
  if (!exposure) return "—";
  return common::formatExposureTime(exposure->shutterSeconds) + " · " + formatFNumberLabel(exposure->fNumber) +
         " · ISO " + std::to_string(exposure->iso);
}

// A camera that does not name its focus mode gets a dash in the sentence.
std::string focusNotManualMessage(const l10n::cards::Messages& texts, const std::optional<std::string>& focusModeName) {
  return texts.adaptiveTlFocusNotManual(focusModeName.value_or("—"));
}

std::string shutterRangeSummary(const l10n::cards::Messages& texts, const RampingRangeValues& values,
                                int intervalSeconds) {
  const double interval = static_cast<double>(intervalSeconds);
  // An exposure cannot last longer than the interval between frames. With a saved maximum of 30 s
  // and an interval of 10 s the range ends at 10 s.
  const double longest = std::min(values.shutterLongest, interval);
  const std::string range =
      common::formatExposureTime(values.shutterShortest) + "–" + common::formatExposureTime(longest);
  // Strictly greater: at an interval of exactly 30 s a saved maximum of 30 s is not cut, and the
  // plain range is returned. At 10 s the text also names the saved 30 s.
  if (values.shutterLongest > interval)
    return texts.adaptiveTlShutterRangeSavedMax(range, common::formatExposureTime(values.shutterLongest));
  return range;
}

std::string apertureRangeSummary(const l10n::cards::Messages& texts, const RampingRangeValues& values) {
  return texts.adaptiveTlApertureRangePrefer(
      formatFNumberLabel(values.apertureWidest) + "–" + formatFNumberLabel(values.apertureNarrowest),
      formatFNumberLabel(values.planAperture));
}

std::string isoRangeSummary(const l10n::cards::Messages& texts, const RampingRangeValues& values) {
  return texts.adaptiveTlIsoRangePreferred(std::to_string(values.isoFloor) + "–" + std::to_string(values.isoCeiling),
                                           std::to_string(values.isoMaxUsable));
}

}  // namespace orvane::planning
