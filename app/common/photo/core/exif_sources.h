#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/photo/core/decoded_exif.h"
#include "common/photo/core/photo_metadata.h"

namespace orvane::common::inline photo {

using PhotoBytes = std::span<const std::uint8_t>;

// Decodes one EXIF block that starts with its TIFF header (offsets inside the
// block count from that header). Throws PhotoExifError (badExifBlock) when the
// structure cannot be decoded.
using TiffExifDecoder = std::function<DecodedExif(PhotoBytes tiffBlock)>;

// Told, for each EXIF source that failed with an error, its name and the error.
using ExifSourceSkipped = std::function<void(std::string_view source, std::string_view error)>;

// Whether a TIFF byte-order mark ("II" or "MM") stands at `offset` with at
// least four bytes from there; the number after the mark is not read.
bool hasTiffByteOrderMark(PhotoBytes bytes, std::size_t offset);

// Whether a TIFF header ("II" + 42 little-endian or "MM" + 42 big-endian)
// starts at `offset`.
bool hasTiffHeaderAt(PhotoBytes bytes, std::size_t offset);

// The TIFF structure of the bytes from `offset` (for `length` bytes, or to the
// end), offsets inside it counting from `offset`. Throws PhotoExifError
// (damagedFile) when the range lies outside the bytes, or as `decode` does.
DecodedExif readTiffExifAt(PhotoBytes bytes, std::size_t offset, std::optional<std::size_t> length,
                           const TiffExifDecoder& decode);

// The first directory of the TIFF structure in the first box of type `boxType`
// (four characters) within the first 4 MiB: a byte scan for the type whose box
// size (the big-endian number before it) is above 8 and whose payload starts
// with a TIFF header; other matches are passed over. Nothing when no box
// matches or the structure has no first directory.
std::optional<ExifDirectory> findCr3TiffBox(PhotoBytes bytes, std::string_view boxType, const TiffExifDecoder& decode);

// The EXIF data of the first APP1 "Exif" segment of a JPEG file that decodes,
// or nothing for a file that is not a JPEG or has no such segment before the
// image data. Throws PhotoExifError (damagedFile) for a segment that runs past
// the end before one decodes.
std::optional<DecodedExif> readJpegExif(PhotoBytes bytes, const TiffExifDecoder& decode);

// The EXIF data of a TIFF-based raw file: one starting with a TIFF header, or
// with "II"/"MM" and a raw format's own magic number (20306, 21330, 85),
// decoded as if that number were 42. Nothing for other files.
std::optional<DecodedExif> readRawTiffExif(PhotoBytes bytes, const TiffExifDecoder& decode);
// The same; when `writable` is the bytes' own start, a raw header is read by
// changing its magic number in place for the read and putting it back, not by
// copying the file.
std::optional<DecodedExif> readRawTiffExif(PhotoBytes bytes, const TiffExifDecoder& decode, std::uint8_t* writable);

// The EXIF data of a Canon CR3 file (bytes 4 to 7 "ftyp", major brand starting
// "crx") from its "CMT1" (main), "CMT2" (EXIF) and "CMT4" (GPS) boxes within
// the first 4 MiB; nothing without "CMT1". A "CMT2" or "CMT4" box that cannot
// be decoded is left out, so the main tags still read.
std::optional<DecodedExif> readCr3Exif(PhotoBytes bytes, const TiffExifDecoder& decode);

// The first non-empty EXIF block found anywhere in the file: "Exif" and two
// zero bytes followed by a TIFF header. Nothing when there is none.
std::optional<DecodedExif> scanForExifHeader(PhotoBytes bytes, const TiffExifDecoder& decode);

// The metadata of a photo file from the first of the four sources that finds
// EXIF data with a tag (JPEG, TIFF raw, CR3, embedded marker), or nothing when
// none does or the record cannot be built. Never throws: a source's error skips
// it and `skipped` hears of each, with the error.
std::optional<PhotoMetadata> readPhotoMetadata(PhotoBytes bytes, const TiffExifDecoder& decode,
                                               const ExifSourceSkipped& skipped = {});
// The same over bytes the caller lends for the read: they are as they were
// when it returns, but change while it runs (no other reader may share them).
std::optional<PhotoMetadata> readPhotoMetadataInPlace(std::span<std::uint8_t> bytes, const TiffExifDecoder& decode,
                                                      const ExifSourceSkipped& skipped = {});

}  // namespace orvane::common::photo
