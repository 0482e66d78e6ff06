#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::camera {

// The short texts inside the camera page's shutter button.

// A running timed exposure: below a minute the seconds with one decimal
// ("12.3"), from a minute on minutes and two-digit seconds ("2:05").
std::string timedExposureText(std::int64_t elapsedMilliseconds);
// The countdown to the next frame in whole seconds: the number below 100,
// else whole minutes rounded up with the minute unit ("2m"), and above 99
// minutes whole hours rounded up with the hour unit ("2h"); Chinese
// locales use their own units.
std::string compactCountdownText(std::int64_t seconds, std::string_view localeName);

}  // namespace orvane::camera
