#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// The layer ids of a provider as stored in text: the texts of a JSON array
// whose elements are all texts; otherwise (not JSON, not an array, or an
// element that is no text) the names between commas, trimmed of white
// space, empty ones dropped. Each id once, in the order first met.
std::vector<std::string> parseCredentialLayers(std::string_view text);

}  // namespace orvane::map
