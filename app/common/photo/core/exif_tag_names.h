#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane::common::inline photo {

// The tag-name tables: one for the main image's and the EXIF directory, one
// for the GPS directory and one for the interoperability directory.
enum class ExifTagTable { mainAndExif, gps, interop };

// The standard name of `tag` in `table`, or nothing when the table lacks it.
std::optional<std::string_view> standardExifTagName(ExifTagTable table, std::uint16_t tag);

// How many names `table` holds.
std::size_t exifTagTableSize(ExifTagTable table);

}  // namespace orvane::common::photo
