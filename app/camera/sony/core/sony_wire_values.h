#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvane::camera {

// Encodings of the values the Sony driver writes and of the event parameters
// it reads. All little-endian.

// A button's SetControlDeviceB data: 2, 0 pressed; 1, 0 released.
std::vector<std::uint8_t> sonyButtonValue(bool pressed);
// Two bytes of v & 0xFFFF.
std::vector<std::uint8_t> u16Le(std::uint64_t v);
// Four bytes of v & 0xFFFFFFFF.
std::vector<std::uint8_t> u32Le(std::uint64_t v);
// Eight bytes of v.
std::vector<std::uint8_t> u64Le(std::uint64_t v);

// The number the exposure dial stepping compares: for the shutter (0xD20D)
// numerator / denominator in seconds (bulb 0 or 0xFFFFFFFF is infinity, a
// zero denominator none); for any other code the raw value.
std::optional<double> sonyExposureNumber(std::uint16_t code, std::optional<std::int64_t> raw);

// The object handle of a Sony_ObjectAdded event in USB container, PTP/IP
// event packet or bare event framing; none for 0, 0xFFFFFFFF or no match.
std::optional<std::uint32_t> parseObjectAddedHandle(std::span<const std::uint8_t> event);

}  // namespace orvane::camera
