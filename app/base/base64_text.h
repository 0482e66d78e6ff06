#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::base {

// Standard Base64 (RFC 4648 section 4, alphabet A-Z a-z 0-9 + /) with "="
// padding.
std::string encodeBase64(std::string_view bytes);

// The bytes of a standard Base64 text; none when its length is not a multiple
// of 4, it holds a character outside the alphabet, or its padding is
// misplaced. Line breaks and other white space are not accepted.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace orvane::base
