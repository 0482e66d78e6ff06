#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvane::camera {

// The pairing code a Nikon body shows during its first Wi-Fi pairing, read
// from the data phase that carries it: a little-endian u32 count of 1 to 16,
// then that many bytes, each a digit character ('0'..'9', kept) or a digit
// value 0..9 (written as its character). None for a short phase, a count
// out of range or any other byte.
std::optional<std::string> readNikonPairingCode(const std::vector<std::uint8_t>& phase);

}  // namespace orvane::camera
