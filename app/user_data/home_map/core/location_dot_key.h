#pragma once

#include <string>

namespace orvane::user_data {

// The bitmap key of the device-location dot: "avg" or "blue" (an averaged
// position or not), "sel" or "plain" (selected or not), "cone" or "dot"
// (with a heading cone or not), joined by "_", for example "blue_plain_dot".
std::string locationDotKey(bool averaged, bool selected, bool withHeadingCone);

}  // namespace orvane::user_data
