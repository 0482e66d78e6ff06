/*
 * Builds the text keys by which cached night results are recognised, and the value lists offered
 * for magnitude and altitude. A key is its inputs written in a fixed order, so equal text means
 * inputs that are equal at the precision written. An input that affects a result has to appear in
 * its key, or a stale result would be reused.
 */
#include "planning/deep_sky/core/night_deep_sky_keys.h"

#include <algorithm>

#include "base/number_text.h"

namespace orvane::planning {

namespace {

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += '|';
    text += part;
  }
  return text;
}

}  // namespace

std::vector<double> faintestMagnitudeOptions() { return {5, 6, 7, 8, 9, 10, 11, 12}; }

std::string darkWindowKey(const NoonToNoonBounds& bounds, double latitude, double longitude,
                          double nightSunAltitude) {
  // The place is written at full double precision here, so even a tiny move gives a new dark
  // window key.
  return joined({std::to_string(bounds.startMs), std::to_string(bounds.endMs), base::shortestDoubleText(latitude),
                 base::shortestDoubleText(longitude), base::shortestDoubleText(nightSunAltitude)});
}

std::string nightTargetRequestKey(const NightTargetRequestInputs& inputs) {
  // Two decimals make the place coarse on purpose of reuse: latitudes 48.123 and 48.124 both read
  // 48.12 and share a ranking.
  return joined({base::fixedTextTiesEven(inputs.latitude, 2), base::fixedTextTiesEven(inputs.longitude, 2),
                 std::to_string(inputs.window.nightStartMs), std::to_string(inputs.window.nightEndMs),
                 std::to_string(inputs.window.darkStartMs), std::to_string(inputs.window.darkEndMs),
                 base::fixedTextTiesEven(inputs.faintestMagnitude, 1),
                 base::shortestDoubleText(inputs.minTargetAltitude), inputs.moonTimeCounts ? "true" : "false",
                 std::to_string(inputs.settingsRevision), inputs.horizonKey.value_or("null"),
                 std::to_string(inputs.horizonRevision)});
}

std::string horizonPlaceKey(double latitude, double longitude) {
  return base::shortestDoubleText(latitude) + "|" + base::shortestDoubleText(longitude);
}

std::vector<double> minAltitudeOptions(double current) {
  std::vector<double> options{0, 5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 90};
  if (std::find(options.begin(), options.end(), current) == options.end()) {
    // Inserting at the upper bound keeps the list ascending without a sort: 22 lands between 20
    // and 25.
    options.insert(std::upper_bound(options.begin(), options.end(), current), current);
  }
  return options;
}

}  // namespace orvane::planning
