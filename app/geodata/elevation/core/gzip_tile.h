#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::geodata {

// The content of a gzip file of one elevation tile. Throws ElevationDataError
// naming `source` when the bytes are not gzip data, are cut short, or unpack
// to more than `maxBytes` (checked as they unpack, so a crafted file cannot
// exhaust memory).
std::string inflateGzipTile(std::string_view bytes, std::size_t maxBytes, std::string_view source);

}  // namespace orvane::geodata
