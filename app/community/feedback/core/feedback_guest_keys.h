#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::community {

// `byteCount` bytes of the cryptographically secure random source, as
// lower-case hexadecimal (two digits per byte). Throws std::runtime_error
// when the source fails.
std::string secureRandomHex(std::size_t byteCount);

// The guest id of a device: "guest_" and 16 bytes in lower-case hexadecimal.
// With a device identifier, the first 16 bytes of the SHA-256 of a fixed
// prefix and the identifier, so the same device gets the same id again;
// with an empty identifier, 16 secure random bytes.
std::string deriveFeedbackGuestId(std::string_view deviceIdentifier);

// Whether a stored text can serve as the guest id: it begins with "guest_"
// and is 38 characters long.
bool isFeedbackGuestId(std::string_view text);
// Whether a stored text can serve as the guest secret: 64 characters of
// "0123456789abcdef".
bool isFeedbackGuestSecret(std::string_view text);

}  // namespace orvane::community
