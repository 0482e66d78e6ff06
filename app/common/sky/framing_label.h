#pragma once

#include <string>

#include "common/format/format_context.h"
#include "common/sky/core/sky_framing.h"

namespace orvane::common::inline sky {

// The framing as the search page and the framing editor write it: altitude /
// azimuth · height° × width°, e.g. "+12.5° / 135.0° · 10.0° × 15.0°"; the
// altitude follows the angle settings.
std::string framingLabel(const FormatContext& context, const SkyFraming& framing);

}  // namespace orvane::common::sky
