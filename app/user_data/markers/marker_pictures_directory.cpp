/*
 * Locates the marker photo folder, creating it on demand, and turns a photo name into a path only
 * after the name has been checked.
 */
#include "user_data/markers/marker_pictures_directory.h"

#include <algorithm>
#include <system_error>

#include "platform/core/app_directories.h"

namespace orvane::user_data {

std::filesystem::path markerPicturesDirectory() {
  const std::filesystem::path folder = platform::supportDirectory() / "user_data" / "markers" / "pictures";
  std::filesystem::create_directories(folder);
  return folder;
}

bool isSafeMarkerPictureName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall
    // below 0x20 and get every accented name refused.
    return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

std::optional<std::filesystem::path> markerPictureFile(std::string_view name) {
  if (!isSafeMarkerPictureName(name)) return std::nullopt;
  std::error_code error;
  const std::filesystem::path file = markerPicturesDirectory() / std::filesystem::path(std::string(name));
  // With the error code, a failed lookup answers none instead of throwing, and so does a folder of
  // that name.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

}  // namespace orvane::user_data
