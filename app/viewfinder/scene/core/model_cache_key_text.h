#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::viewfinder {

// The key that enciphers the model cache's bodies, as kept in the secure key
// store: the URL-safe Base64 text of 32 random bytes.
inline constexpr std::size_t kModelCacheKeyBytes = 32;

// The key's bytes when the text is URL-safe Base64 (with or without "="
// padding) of exactly 32 bytes; none for any other text.
std::optional<std::string> modelCacheKeyBytes(std::string_view text);

}  // namespace orvane::viewfinder
