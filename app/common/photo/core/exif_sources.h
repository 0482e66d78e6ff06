#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/photo/core/decoded_exif.h"
#include "common/photo/core/photo_exif_summary.h"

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
bool isTiffHeaderAt(PhotoBytes bytes, std::size_t offset);

// The EXIF data of the first APP1 "Exif" segment of a JPEG file, or nothing
// for a file that is not a JPEG or has no such segment before the image data.
// Throws PhotoExifError (damagedFile) for a segment that runs past the end.
std::optional<DecodedExif> exifFromJpeg(PhotoBytes bytes, const TiffExifDecoder& decode);

// The EXIF data of a TIFF-based raw file: one starting with a TIFF header, or
// with "II"/"MM" and a raw format's own magic number (20306, 21330, 85),
// decoded as if that number were 42. Nothing for other files.
std::optional<DecodedExif> exifFromTiffRaw(PhotoBytes bytes, const TiffExifDecoder& decode);

// The EXIF data of a Canon CR3 file from its "CMT1" (main), "CMT2" (EXIF) and
// "CMT4" (GPS) boxes within the first 4 MiB; nothing without "CMT1".
std::optional<DecodedExif> exifFromCr3(PhotoBytes bytes, const TiffExifDecoder& decode);

// The first non-empty EXIF block found anywhere in the file: "Exif" and two
// zero bytes followed by a TIFF header. Nothing when there is none.
std::optional<DecodedExif> exifFromEmbeddedMarker(PhotoBytes bytes, const TiffExifDecoder& decode);

// The summary of a photo's EXIF data from the first of the four sources that
// finds some (JPEG, TIFF raw, CR3, embedded marker), or nothing when none does
// or the summary cannot be built. A source's error skips it; `skipped` hears
// of each.
std::optional<PhotoExifSummary> readPhotoExif(PhotoBytes bytes, const TiffExifDecoder& decode,
                                              const ExifSourceSkipped& skipped = {});

}  // namespace orvane::common::photo
