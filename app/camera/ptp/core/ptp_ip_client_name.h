#pragma once

#include <string>
#include <string_view>

namespace orvane::camera {

// The name this application introduces itself with to PTP/IP cameras, from
// the computer's name: runs of white space collapsed to one blank and the
// ends trimmed, cut to 37 characters, then " via Orvane"; "Orvane" alone
// when nothing is left of the name.
std::string ptpIpClientNameFor(std::string_view deviceName);

}  // namespace orvane::camera
