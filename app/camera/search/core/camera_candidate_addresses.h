#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::camera {

// The addresses a Wi-Fi camera is likely to have in the network of the
// computer's own IPv4 address `ownAddress` (dotted text), in the order they
// are worth trying: the camera's own access point 192.168.122.1, the likely
// router, every host of the block of four subnets around the own one (of the
// own subnet alone outside the private ranges), then the .1 of every
// 192.168 subnet. Each address once, never the own address. Empty unless the
// text has four parts whose first three are integers (ASCII digits).
std::vector<std::string> cameraCandidateAddresses(std::string_view ownAddress);

}  // namespace orvane::camera
