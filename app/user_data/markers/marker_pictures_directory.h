#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace orvane::user_data {

// The folder of the marker photos: "user_data"/"markers"/"pictures" in the
// application support folder, created when missing. Throws
// std::filesystem::filesystem_error when it cannot be made.
std::filesystem::path markerPicturesDirectory();

// Whether a photo name may be used inside the pictures folder: not empty, no
// folder separators, not "." or "..", no leading dot and no control characters.
bool isSafeMarkerPictureName(std::string_view name);

// The existing file of that name in the pictures folder; none for an unsafe
// name or a missing file.
std::optional<std::filesystem::path> markerPictureFile(std::string_view name);

}  // namespace orvane::user_data
