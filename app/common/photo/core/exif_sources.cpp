#include "common/photo/core/exif_sources.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvane::common::inline photo {

namespace {

constexpr std::array<std::uint8_t, 6> kExifIdentifier = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::size_t kCr3SearchLimit = 4194304;

std::uint16_t readUint16(PhotoBytes bytes, std::size_t at, bool littleEndian) {
  return littleEndian ? static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8))
                      : static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

std::uint32_t readBigEndian32(PhotoBytes bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

bool hasExifIdentifierAt(PhotoBytes bytes, std::size_t at) {
  return at + kExifIdentifier.size() <= bytes.size() &&
         std::equal(kExifIdentifier.begin(), kExifIdentifier.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<DecodedExif> nonEmpty(DecodedExif exif) {
  if (exif.empty()) return std::nullopt;
  return exif;
}

// The TIFF block of the CR3 box tagged `tag` within the searched range: the
// box's size is the big-endian number before the tag, the block follows it.
std::optional<PhotoBytes> cr3Block(PhotoBytes bytes, std::string_view tag) {
  const std::size_t limit = std::min(bytes.size(), kCr3SearchLimit);
  for (std::size_t at = 4; at + 4 <= limit; ++at) {
    if (!std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) continue;
    const std::size_t blockStart = at + 4;
    if (!isTiffHeaderAt(bytes, blockStart)) continue;
    const std::size_t boxStart = at - 4;
    const std::size_t boxSize = readBigEndian32(bytes, boxStart);
    // A size that does not cover its own header, or runs past the file, leaves
    // the block running to the end of the file; the decoder stops at its end.
    const std::size_t boxEnd = boxSize >= 8 + 4 ? std::min(bytes.size(), boxStart + boxSize) : bytes.size();
    return bytes.subspan(blockStart, boxEnd - blockStart);
  }
  return std::nullopt;
}

}  // namespace

bool hasTiffByteOrderMark(PhotoBytes bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) return false;
  const std::uint8_t order = bytes[offset];
  return (order == 'I' || order == 'M') && bytes[offset + 1] == order;
}

bool isTiffHeaderAt(PhotoBytes bytes, std::size_t offset) {
  if (!hasTiffByteOrderMark(bytes, offset)) return false;
  return readUint16(bytes, offset + 2, bytes[offset] == 'I') == 42;
}

std::optional<DecodedExif> exifFromJpeg(PhotoBytes bytes, const TiffExifDecoder& decode) {
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at < bytes.size()) {
    if (bytes[at] != 0xFF) {
      throw PhotoExifError(PhotoExifErrorKind::damagedFile,
                           "JPEG: no segment marker at offset " + std::to_string(at));
    }
    // Fill bytes (0xFF) may precede a marker.
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    if (at >= bytes.size()) break;
    const std::uint8_t marker = bytes[at++];
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image, start of the image data
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // markers without a length
    if (at + 2 > bytes.size()) {
      throw PhotoExifError(PhotoExifErrorKind::damagedFile, "JPEG: the file ends inside a segment header");
    }
    const std::size_t length = readUint16(bytes, at, false);
    if (length < 2 || at + length > bytes.size()) {
      throw PhotoExifError(PhotoExifErrorKind::damagedFile,
                           "JPEG: the segment at offset " + std::to_string(at - 2) + " runs past the end of the file");
    }
    const PhotoBytes segment = bytes.subspan(at + 2, length - 2);
    if (marker == 0xE1 && hasExifIdentifierAt(segment, 0)) {
      return nonEmpty(decode(segment.subspan(kExifIdentifier.size())));
    }
    at += length;
  }
  return std::nullopt;
}

std::optional<DecodedExif> exifFromTiffRaw(PhotoBytes bytes, const TiffExifDecoder& decode) {
  if (isTiffHeaderAt(bytes, 0)) return nonEmpty(decode(bytes));
  if (!hasTiffByteOrderMark(bytes, 0)) return std::nullopt;
  const bool littleEndian = bytes[0] == 'I';
  const std::uint16_t magic = readUint16(bytes, 2, littleEndian);
  if (magic != 20306 && magic != 21330 && magic != 85) return std::nullopt;
  std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
  copy[2] = littleEndian ? 42 : 0;
  copy[3] = littleEndian ? 0 : 42;
  return nonEmpty(decode(copy));
}

std::optional<DecodedExif> exifFromCr3(PhotoBytes bytes, const TiffExifDecoder& decode) {
  constexpr std::string_view kFtyp = "ftyp";
  constexpr std::string_view kCrx = "crx";
  if (bytes.size() < 12 || !std::equal(kFtyp.begin(), kFtyp.end(), bytes.begin() + 4) ||
      !std::equal(kCrx.begin(), kCrx.end(), bytes.begin() + 8)) {
    return std::nullopt;
  }
  const std::optional<PhotoBytes> main = cr3Block(bytes, "CMT1");
  if (!main) return std::nullopt;
  DecodedExif exif = decode(*main);
  if (const auto block = cr3Block(bytes, "CMT2")) exif.exif = decode(*block).ifd0;
  if (const auto block = cr3Block(bytes, "CMT4")) exif.gps = decode(*block).ifd0;
  return nonEmpty(std::move(exif));
}

std::optional<DecodedExif> exifFromEmbeddedMarker(PhotoBytes bytes, const TiffExifDecoder& decode) {
  for (std::size_t j = 0; j + 10 < bytes.size(); ++j) {
    if (!hasExifIdentifierAt(bytes, j) || !isTiffHeaderAt(bytes, j + 6)) continue;
    // A block that cannot be decoded is passed over like one without a header:
    // a later block may still be whole.
    try {
      if (auto exif = nonEmpty(decode(bytes.subspan(j + 6)))) return exif;
    } catch (const PhotoExifError&) {
    }
  }
  return std::nullopt;
}

std::optional<PhotoExifSummary> readPhotoExif(PhotoBytes bytes, const TiffExifDecoder& decode,
                                              const ExifSourceSkipped& skipped) {
  using Source = std::optional<DecodedExif> (*)(PhotoBytes, const TiffExifDecoder&);
  constexpr std::array<std::pair<std::string_view, Source>, 4> kSources = {{
      {"JPEG", &exifFromJpeg},
      {"TIFF raw", &exifFromTiffRaw},
      {"CR3", &exifFromCr3},
      {"embedded marker", &exifFromEmbeddedMarker},
  }};
  for (const auto& [name, source] : kSources) {
    std::optional<DecodedExif> exif;
    try {
      exif = source(bytes, decode);
    } catch (const PhotoExifError& error) {
      if (skipped) skipped(name, error.what());
      continue;
    }
    if (!exif || exif->empty()) continue;
    try {
      return buildPhotoExifSummary(*exif);
    } catch (const PhotoExifError& error) {
      if (skipped) skipped("summary", error.what());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace orvane::common::photo
