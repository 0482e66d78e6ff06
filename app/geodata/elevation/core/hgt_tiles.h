#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::geodata {

// An HGT tile: heights of one whole degree, big-endian signed 16-bit metres in
// the file, `intervals` + 1 samples per side, row by row from the north edge.
struct HgtTile {
  int latitude = 0;   // south-west corner, integer degrees
  int longitude = 0;  // south-west corner, integer degrees
  std::vector<std::int16_t> samples{};
  int intervals = 0;  // samples per side - 1
};

// "N"/"S" + two-digit |latitude| + "E"/"W" + three-digit |longitude| (N37W122).
std::string formatHgtTileName(int latitude, int longitude);

// The south-west corner (latitude, longitude) of a tile name that is exactly
// "N"/"S", two digits, "E"/"W", three digits (upper case, nothing else); none
// otherwise.
std::optional<std::pair<int, int>> parseHgtTileName(std::string_view name);

// Byte sizes of the two tile forms.
inline constexpr std::uint64_t kHgt3601Bytes = 25934402;
inline constexpr std::uint64_t kHgt1201Bytes = 2884802;

// Samples per side (3601 or 1201) from a file's byte length: an exact size
// first, else the first of them the data is large enough for (a longer file
// is read from its start); none when it is smaller than both.
std::optional<int> detectHgtSamplesPerSide(std::uint64_t byteLength);

// The payload of the first entry of a tar archive: its octal size field
// (byte 124 on, at most 11 digits, up to the first other byte) gives the
// length; a size of 0, or one the archive is too short for, counts as
// 2,884,802 bytes (cut at the archive's end). Fewer than 512 bytes give an
// empty payload.
std::string extractTarPayload(std::string_view archive);

// The first samplesPerSide^2 big-endian 16-bit values of `bytes`, which must
// hold at least that many; throws ElevationDataError naming `source` otherwise.
std::vector<std::int16_t> decodeHgtSamples(std::span<const std::byte> bytes, int samplesPerSide,
                                           std::string_view source);

// The tile a file in an HGT folder holds, from its name (any case, path
// allowed) and byte length: names ending in ".hgt", ".hgt.gz", ".hgt.zip",
// ".zip" or ".gz" that contain a tile name; a plain file (neither ".zip" nor
// ".gz") also needs a length of a known sample count. None otherwise.
std::optional<std::string> hgtTileNameOfFile(std::string_view fileName, std::uint64_t byteLength);

}  // namespace orvane::geodata
