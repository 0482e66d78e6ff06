#pragma once

#include "map/painters/core/pin_sky_items.h"

namespace orvane::map {

// True when `next` draws something other than `previous`: the fields are
// compared in a fixed order and the first difference ends the comparison;
// numbers by equality (so NaN always differs), lists element by element and
// in order, the paths by identity. The band anchors, the band alpha and the
// text scaler take no part.
bool shouldRepaintPinSky(const PinSkyScene& next, const PinSkyScene& previous);

}  // namespace orvane::map
