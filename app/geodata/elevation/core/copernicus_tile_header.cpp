/*
 * Reads TIFF directories directly from raw bytes and unpacks single compressed tiles into floats
 * with zlib. readCogHeader follows the chain of directories and turns each usable one into a
 * level; that level's offsets and byte counts locate a stored tile, and its tile sizes are what
 * decodeCopernicusTile needs to unpack it. Truncated input leads to shorter lists or to none. Both
 * entry points work only on their arguments and share no state.
 */
#include "geodata/elevation/core/copernicus_tile_header.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orvane::geodata {
namespace {

// Also ends the walk when a directory's link points back to an earlier one, a loop that would
// never reach the closing 0.
constexpr int kMaxDirectories = 16;

// Checks no bounds: the caller must make sure that at + 1 lies inside the span. The low byte comes
// first, so 34 12 in hex reads as 0x1234.
std::uint32_t u16(std::span<const std::byte> bytes, std::size_t at) {
  return std::to_integer<std::uint32_t>(bytes[at]) | (std::to_integer<std::uint32_t>(bytes[at + 1]) << 8);
}

std::uint32_t u32(std::span<const std::byte> bytes, std::size_t at) {
  return u16(bytes, at) | (u16(bytes, at + 2) << 16);
}

// The count values of an entry: in its value field when they fit in its 4
// bytes, else at the offset held there; cut at the first that lies past the
// bytes. LONG values as a rule; SHORT ones (type 3) as libtiff writes the byte
// counts of small tiles.
std::vector<std::uint32_t> readTiffLongArray(std::span<const std::byte> bytes, std::size_t entry, std::uint32_t type,
                                             std::uint32_t count) {
  const std::uint64_t size = type == 3 ? 2 : 4;
  const auto valueAt = [&](std::size_t at) { return size == 2 ? u16(bytes, at) : u32(bytes, at); };
  std::vector<std::uint32_t> values;
  // Two SHORT values still fit in the field, at entry + 8 and entry + 10. A count of 0 is read as
  // one value.
  if (count == 0 || count * size <= 4) {
    for (std::uint64_t k = 0; k < std::max<std::uint32_t>(count, 1); ++k) values.push_back(valueAt(entry + 8 + size * k));
    return values;
  }
  const std::uint64_t start = u32(bytes, entry + 8);
  // The list grows only as far as bytes exist, so a huge count reserves no memory. With 131072
  // bytes and a start of 131064, two LONG values are read. The 64-bit sums cannot wrap.
  for (std::uint64_t k = 0; k < count; ++k) {
    const std::uint64_t at = start + size * k;
    if (at + size > bytes.size()) break;
    values.push_back(valueAt(static_cast<std::size_t>(at)));
  }
  return values;
}

}  // namespace

std::optional<CogHeader> readCogHeader(std::span<const std::byte> bytes) {
  if (bytes.size() < 8 || bytes[0] != std::byte{'I'} || bytes[1] != std::byte{'I'}) return std::nullopt;
  CogHeader header;
  std::uint64_t directory = u32(bytes, 4);
  for (int d = 0; d < kMaxDirectories && directory != 0 && directory + 2 < bytes.size(); ++d) {
    const auto at = static_cast<std::size_t>(directory);
    const std::uint32_t entries = u16(bytes, at);
    std::uint32_t width = 0, height = 0, tileWidth = 0, tileLength = 0;
    std::vector<std::uint32_t> offsets, counts;
    std::uint32_t read = 0;
    for (; read < entries; ++read) {
      // After the 2-byte entry count come entries of 12 bytes: tag at 0, type at 2, count at 4,
      // and the value or its offset at 8.
      const std::size_t entry = at + 2 + 12 * std::size_t(read);
      if (entry + 12 > bytes.size()) break;
      const std::uint32_t tag = u16(bytes, entry);
      const std::uint32_t type = u16(bytes, entry + 2);
      const std::uint32_t count = u32(bytes, entry + 4);
      // A SHORT fills only the first two bytes of the value field, so the other two must not be
      // mixed in.
      const std::uint32_t scalar = type == 3 ? u16(bytes, entry + 8) : u32(bytes, entry + 8);
      switch (tag) {
        case 256: width = scalar; break;
        case 257: height = scalar; break;
        case 322: tileWidth = scalar; break;
        case 323: tileLength = scalar; break;
        case 324: offsets = readTiffLongArray(bytes, entry, type, count); break;
        case 325: counts = readTiffLongArray(bytes, entry, type, count); break;
        default: break;
      }
    }
    // A tile length of 0 would divide by zero when a box picks its tiles.
    if (width != 0 && height != 0 && tileWidth != 0 && tileLength != 0 && !offsets.empty() &&
        width <= std::uint32_t(std::numeric_limits<std::int32_t>::max()) && height <= std::uint32_t(std::numeric_limits<std::int32_t>::max()) &&
        tileWidth <= std::uint32_t(std::numeric_limits<std::int32_t>::max()) && tileLength <= std::uint32_t(std::numeric_limits<std::int32_t>::max())) {
      // The casts to int hold because of the limits just tested. tilesAcross rounds up: (3600 +
      // 1023) / 1024 = 4. The byte counts may be shorter than the offsets, so users must check
      // both lists.
      header.levels.push_back(CogLevel{.width = int(width),
                                       .height = int(height),
                                       .tileWidth = int(tileWidth),
                                       .tileLength = int(tileLength),
                                       .tilesAcross = int((std::uint64_t(width) + tileWidth - 1) / tileWidth),
                                       .tileOffsets = std::move(offsets),
                                       .tileByteCounts = std::move(counts)});
    }
    const std::size_t next = at + 2 + 12 * std::size_t(read);
    // The link to the next directory follows the last entry, so it can be located only when the
    // entries were read in full. An image already gathered from a cut directory is kept.
    if (read < entries || next + 4 > bytes.size()) break;
    directory = u32(bytes, next);
  }
  if (header.levels.empty()) return std::nullopt;
  // Level numbers are positions in this sorted list, not in the file; images of equal width keep
  // their file order.
  std::stable_sort(header.levels.begin(), header.levels.end(),
                   [](const CogLevel& a, const CogLevel& b) { return a.width > b.width; });
  return header;
}

std::optional<std::vector<float>> decodeCopernicusTile(std::span<const std::byte> bytes, int tileWidth,
                                                       int tileLength) {
  // The side limit caps the output at 4096 * 4096 * 4 bytes, 64 MiB, which fits zlib's uInt
  // counters.
  if (tileWidth <= 0 || tileLength <= 0 || tileWidth > kMaxCopernicusTileSide || tileLength > kMaxCopernicusTileSide ||
      bytes.size() > std::numeric_limits<uInt>::max()) {
    return std::nullopt;
  }
  const std::size_t width = std::size_t(tileWidth);
  std::vector<unsigned char> raw(width * std::size_t(tileLength) * 4);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<std::byte*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = raw.data();
  stream.avail_out = static_cast<uInt>(raw.size());
  // The output left unfilled decides, not the return code: a stream longer than the buffer reports
  // an error although all the samples are there.
  inflate(&stream, Z_FINISH);
  const uInt missing = stream.avail_out;
  inflateEnd(&stream);
  // A stream that goes on past the samples is read up to them.
  if (missing != 0) return std::nullopt;

  std::vector<float> heights(width * std::size_t(tileLength));
  for (std::size_t r = 0; r < std::size_t(tileLength); ++r) {
    // The row's bytes were stored as differences to the byte before them, the
    // samples' bytes split into four planes, most significant first (TIFF
    // Technical Note 3, floating-point predictor).
    unsigned char* row = raw.data() + r * width * 4;
    // Undone over the whole row, across the plane borders, before the planes are joined. Sums wrap
    // at 256: stored 250 and 10 become 250 and 4.
    for (std::size_t i = 1; i < width * 4; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - 1]);
    for (std::size_t c = 0; c < width; ++c) {
      // For width 2 the row 3F 40 80 00 00 00 00 00 in hex gives 0x3F800000 and 0x40000000, the
      // floats 1.0 and 2.0. memcpy then moves the bit pattern without converting the number.
      const std::uint32_t bits = (std::uint32_t{row[c]} << 24) | (std::uint32_t{row[width + c]} << 16) |
                                 (std::uint32_t{row[2 * width + c]} << 8) | row[3 * width + c];
      std::memcpy(&heights[r * width + c], &bits, 4);
    }
  }
  return heights;
}

}  // namespace orvane::geodata
