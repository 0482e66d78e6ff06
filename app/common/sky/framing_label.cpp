#include "common/sky/framing_label.h"

#include "base/number_text.h"
#include "common/format/ephemeris_formats.h"

namespace orvane::common::inline sky {

std::string framingLabel(const FormatContext& context, const SkyFraming& framing) {
  return formatAltitudeAngle(context, framing.centreAltitude) + " / " +
         formatDegreesOneDecimal(context, framing.centreAzimuth) + " · " +
         base::fixedTextTiesAway(2 * framing.halfHeight, 1) + "° × " + base::fixedTextTiesAway(2 * framing.halfWidth, 1) +
         "°";
}

}  // namespace orvane::common::sky
