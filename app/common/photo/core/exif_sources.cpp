#include "common/photo/core/exif_sources.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace orvane::common::inline photo {

namespace {

constexpr std::array<std::uint8_t, 6> kExifIdentifier = {'E', 'x', 'i', 'f', 0, 0};
constexpr std::size_t kCr3ScanLimit = 4194304;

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

}  // namespace

bool hasTiffByteOrderMark(PhotoBytes bytes, std::size_t offset) {
  if (offset > bytes.size() || bytes.size() - offset < 4) return false;
  const std::uint8_t order = bytes[offset];
  return (order == 'I' || order == 'M') && bytes[offset + 1] == order;
}

bool hasTiffHeaderAt(PhotoBytes bytes, std::size_t offset) {
  if (!hasTiffByteOrderMark(bytes, offset)) return false;
  return readUint16(bytes, offset + 2, bytes[offset] == 'I') == 42;
}

DecodedExif readTiffExifAt(PhotoBytes bytes, std::size_t offset, std::optional<std::size_t> length,
                           const TiffExifDecoder& decode) {
  if (offset > bytes.size() || (length && *length > bytes.size() - offset)) {
    throw PhotoExifError(PhotoExifErrorKind::damagedFile,
                         "TIFF structure at offset " + std::to_string(offset) + " runs past the end of the file");
  }
  return decode(length ? bytes.subspan(offset, *length) : bytes.subspan(offset));
}

std::optional<DecodedExif> readJpegExif(PhotoBytes bytes, const TiffExifDecoder& decode) {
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
    // End of image, or the start of the entropy-coded image data, where 0xFF
    // bytes no longer mark segments.
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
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
      // A segment whose block does not decode gives way to a later one.
      try {
        return nonEmpty(readTiffExifAt(segment, kExifIdentifier.size(), std::nullopt, decode));
      } catch (const PhotoExifError&) {
      }
    }
    at += length;
  }
  return std::nullopt;
}

std::optional<DecodedExif> readRawTiffExif(PhotoBytes bytes, const TiffExifDecoder& decode) {
  return readRawTiffExif(bytes, decode, nullptr);
}

std::optional<DecodedExif> readRawTiffExif(PhotoBytes bytes, const TiffExifDecoder& decode, std::uint8_t* writable) {
  if (hasTiffHeaderAt(bytes, 0)) return nonEmpty(readTiffExifAt(bytes, 0, std::nullopt, decode));
  if (!hasTiffByteOrderMark(bytes, 0)) return std::nullopt;
  const bool littleEndian = bytes[0] == 'I';
  const std::uint16_t magic = readUint16(bytes, 2, littleEndian);
  if (magic != 20306 && magic != 21330 && magic != 85) return std::nullopt;
  const std::uint8_t tiffMagic[2] = {static_cast<std::uint8_t>(littleEndian ? 42 : 0),
                                     static_cast<std::uint8_t>(littleEndian ? 0 : 42)};
  if (writable != bytes.data()) {
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    copy[2] = tiffMagic[0];
    copy[3] = tiffMagic[1];
    return nonEmpty(readTiffExifAt(copy, 0, std::nullopt, decode));
  }
  // The bytes are the caller's own scratch: the two magic bytes are swapped
  // for the TIFF ones while the structure is read, and put back however the
  // read ends, instead of copying a raw file of tens of megabytes.
  struct Restore {
    std::uint8_t* at;
    std::uint8_t saved[2];
    ~Restore() {
      at[2] = saved[0];
      at[3] = saved[1];
    }
  } restore{writable, {writable[2], writable[3]}};
  writable[2] = tiffMagic[0];
  writable[3] = tiffMagic[1];
  return nonEmpty(readTiffExifAt(bytes, 0, std::nullopt, decode));
}

std::optional<ExifDirectory> findCr3TiffBox(PhotoBytes bytes, std::string_view boxType, const TiffExifDecoder& decode) {
  const std::size_t limit = std::min(bytes.size(), kCr3ScanLimit);
  for (std::size_t p = 4; p + 8 < limit; ++p) {
    if (!std::equal(boxType.begin(), boxType.end(), bytes.begin() + static_cast<std::ptrdiff_t>(p))) continue;
    const std::size_t size = readBigEndian32(bytes, p - 4);
    if (size <= 8 || !hasTiffHeaderAt(bytes, p + 4)) continue;
    // A box that claims more than the file holds is read to the end of the file.
    const std::size_t length = std::min<std::size_t>(size - 8, bytes.size() - (p + 4));
    DecodedExif tiff = readTiffExifAt(bytes, p + 4, length, decode);
    if (tiff.ifd0.empty()) return std::nullopt;
    return std::move(tiff.ifd0);
  }
  return std::nullopt;
}

std::optional<DecodedExif> readCr3Exif(PhotoBytes bytes, const TiffExifDecoder& decode) {
  constexpr std::string_view kFtyp = "ftyp";
  constexpr std::string_view kCrx = "crx";
  if (bytes.size() < 12 || !std::equal(kFtyp.begin(), kFtyp.end(), bytes.begin() + 4) ||
      !std::equal(kCrx.begin(), kCrx.end(), bytes.begin() + 8)) {
    return std::nullopt;
  }
  std::optional<ExifDirectory> main = findCr3TiffBox(bytes, "CMT1", decode);
  if (!main) return std::nullopt;
  DecodedExif exif;
  exif.ifd0 = std::move(*main);
  // The exposure and GPS boxes add to the main tags; one that is damaged is
  // left out rather than losing the tags already read.
  const auto optionalBox = [&](std::string_view type) -> ExifDirectory {
    try {
      return findCr3TiffBox(bytes, type, decode).value_or(ExifDirectory{});
    } catch (const PhotoExifError&) {
      return {};
    }
  };
  exif.exif = optionalBox("CMT2");
  exif.gps = optionalBox("CMT4");
  return nonEmpty(std::move(exif));
}

std::optional<DecodedExif> scanForExifHeader(PhotoBytes bytes, const TiffExifDecoder& decode) {
  for (std::size_t j = 0; j + 10 < bytes.size(); ++j) {
    if (!hasExifIdentifierAt(bytes, j) || !hasTiffHeaderAt(bytes, j + 6)) continue;
    // A block that cannot be decoded is passed over like one without a header:
    // a later block may still be whole.
    try {
      if (auto exif = nonEmpty(readTiffExifAt(bytes, j + 6, std::nullopt, decode))) return exif;
    } catch (const PhotoExifError&) {
    }
  }
  return std::nullopt;
}

namespace {

std::optional<PhotoMetadata> readMetadata(PhotoBytes bytes, std::uint8_t* writable, const TiffExifDecoder& decode,
                                          const ExifSourceSkipped& skipped) {
  using Source = std::function<std::optional<DecodedExif>()>;
  const std::array<std::pair<std::string_view, Source>, 4> sources = {{
      {"JPEG", [&] { return readJpegExif(bytes, decode); }},
      {"TIFF raw", [&] { return readRawTiffExif(bytes, decode, writable); }},
      {"CR3", [&] { return readCr3Exif(bytes, decode); }},
      {"embedded marker", [&] { return scanForExifHeader(bytes, decode); }},
  }};
  for (const auto& [name, source] : sources) {
    std::optional<DecodedExif> exif;
    // Any error, the library's own or running out of memory on a huge block,
    // passes the source over: the caller of a picked file only learns whether
    // it had metadata.
    try {
      exif = source();
    } catch (const std::exception& error) {
      if (skipped) skipped(name, error.what());
      continue;
    }
    if (!exif || exif->empty()) continue;
    try {
      return photoMetadataFromExif(*exif);
    } catch (const std::exception& error) {
      if (skipped) skipped("metadata record", error.what());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<PhotoMetadata> readPhotoMetadata(PhotoBytes bytes, const TiffExifDecoder& decode,
                                               const ExifSourceSkipped& skipped) {
  return readMetadata(bytes, nullptr, decode, skipped);
}

std::optional<PhotoMetadata> readPhotoMetadataInPlace(std::span<std::uint8_t> bytes, const TiffExifDecoder& decode,
                                                      const ExifSourceSkipped& skipped) {
  return readMetadata(bytes, bytes.data(), decode, skipped);
}

}  // namespace orvane::common::photo
