#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// The label of a focus-mode value: Canon's own codes for Canon, PTP values
// with vendor extensions otherwise ("AF" for Nikon's AF-S); an unknown value
// as "0x" and lower-case hex.
std::string focusModeLabel(CameraBrand brand, std::uint32_t value);

// The label of a focus-area value; an unknown value as "0x" and upper-case hex.
std::string focusAreaLabel(std::uint32_t value);

// The focus modes offered for choosing: AF-S, AF-A, AF-C, DMF, MF.
inline constexpr std::array<std::uint32_t, 5> kFocusModeChoices{2, 0x8005, 0x8004, 0x8006, 1};

// The focus areas offered for choosing: Wide, Zone, Center, Spot S/M/L,
// Expand Spot, Track: Wide, Track: Center.
inline constexpr std::array<std::uint32_t, 9> kFocusAreaChoices{1, 2, 3, 257, 258, 259, 260, 513, 515};

}  // namespace orvane::camera
