#pragma once

#include <optional>
#include <string>

namespace orvane::user_data {

// A failure of the photo picker: a platform error has a code and maybe a
// message; any failure has its text.
struct PhotoPickFailure {
  std::optional<std::string> platformCode;
  std::optional<std::string> platformMessage;
  std::string text;
};

// Whether the failure only means the user picked nothing (which is silent):
// a platform code holding "cancel", or a platform message or the failure's
// text holding "cancel", "no image", "no photo", "no media" or "not selected"
// (any letter case).
bool isPhotoPickCancellation(const PhotoPickFailure& failure);

}  // namespace orvane::user_data
