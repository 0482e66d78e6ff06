#pragma once

#include <string>
#include <string_view>

namespace orvane::planning {

// The cache file name of a tile URL: the 32-bit FNV-1a hash (basis
// 0x811C9DC5, prime 16777619) of its UTF-16 code units in lower-case
// hexadecimal without leading zeros, then ".tile".
std::string tileFileName(std::u16string_view url);

}  // namespace orvane::planning
