#pragma once

#include <optional>
#include <string>

#include "aerospace/rockets/core/rocket_launch.h"

namespace orvane::aerospace {

// Whether the launch is a go: its status abbreviation, in any case, starts with "go".
bool isLaunchGo(const RocketLaunch& launch);

// The message key of a liftoff-time precision ("Minute", "hour", ...),
// compared lower-cased and exactly; none for a name of another unit, which
// is shown as it is.
std::optional<std::string> launchPrecisionMessageKey(const std::string& precisionName);

// A web map's search page for the pad: base, "/maps/search/?api=1&query=",
// latitude, ",", longitude, each number in its shortest decimal form.
std::string padMapSearchUrl(std::string base, double latitude, double longitude);

// The shortest decimal text that reads back as the same number ("28.6", "-80.6", "12").
std::string shortestDecimalText(double value);

}  // namespace orvane::aerospace
