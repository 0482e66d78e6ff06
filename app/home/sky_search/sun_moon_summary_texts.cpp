/*
 * Picks and formats a row's values as a list without labels, two for the Sun and four for other
 * targets, so readers must match them to columns by position.
 */
#include "home/sky_search/sun_moon_summary_texts.h"

#include <cmath>

#include "common/format/ephemeris_formats.h"

namespace orvane::home {

std::vector<std::string> sunMoonSummaryTexts(const common::FormatContext& context, SkySearchTarget target,
                                             const SunMoonDaySummary& summary) {
  using common::format::formatAltitudeAngle;
  using common::format::formatDegreesOneDecimal;
  if (target == SkySearchTarget::sun) {
    return {formatAltitudeAngle(context, summary.sunAltitude), formatDegreesOneDecimal(context, summary.sunAzimuth)};
  }
  // The one-decimal percent becomes a whole number here, halves going up: 42.5 gives "43%".
  return {formatAltitudeAngle(context, summary.moonAltitude), formatDegreesOneDecimal(context, summary.moonAzimuth),
          std::to_string(std::lround(summary.moonIlluminatedPercent)) + "%",
          formatAltitudeAngle(context, summary.sunAltitude)};
}

}  // namespace orvane::home
