#pragma once

#include <cstdint>
#include <optional>

#include "camera/core/camera_brand.h"

namespace orvane::camera {

// Raw exposure codes of the makes' property values, decoded into numbers.
// Each gives none for the codes that stand for auto, bulb or an unset value.

// The ISO number: Canon by its code table; Sony and Nikon the raw value (its
// low 24 bits when the high byte is 0x10; Sony's 0xFFFFFF and 0xFFFFFFFF are
// auto); Fujifilm, Panasonic and OM System the raw value when it is positive
// as a signed 32-bit number (their auto and special codes are negative).
std::optional<std::int64_t> isoFromCode(CameraBrand brand, std::int64_t raw);

// The f-number: Canon 2^((code − 8) / 16); Sony, Nikon and Fujifilm raw / 100;
// OM System raw / 10; Panasonic none. Codes of 0 or less, 0xFFFF and
// 0xFFFFFFFF (unset) give none.
std::optional<double> apertureFromCode(CameraBrand brand, std::int64_t raw);
// 2^((code − 8) / 16) for codes above 0 other than 255, 0xFFFF and 0xFFFFFFFF.
std::optional<double> canonApertureFromCode(std::int64_t raw);

// The shutter time in seconds; see the .cpp for each make's packing.
std::optional<double> shutterSecondsFromCode(CameraBrand brand, std::int64_t raw);
// Nikon: with bit 32 set the low 32 bits pack numerator over denominator
// (none from 0xFFFFFFFD, for 0 or a zero part); without it 100 µs units,
// none for 0 and 0xFFFFFFFF.
std::optional<double> nikonShutterSeconds(std::int64_t raw);

}  // namespace orvane::camera
