#pragma once

#include <string_view>

namespace orvane::camera {

// Whether `text` is an IPv4 address as the manual address form takes it:
// exactly four parts between dots, each a non-empty run of decimal digits
// whose value lies in 0..255.
bool isValidIpv4(std::string_view text);

}  // namespace orvane::camera
