#pragma once

namespace orvane::root {

// The launch list's pictures come through the weather cards' picture cache.
void connectWeatherToAerospace();

}  // namespace orvane::root
