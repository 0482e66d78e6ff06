#pragma once

#include <optional>
#include <string>

namespace orvane::community {

// The MIME type of an attachment: `givenType` when it is not empty, else by
// the ending of the lower-cased file name (.png, .gif, .webp, .heic, .jpg,
// .jpeg, .pdf, .json, .txt, .log, .zip), else "application/octet-stream".
std::string feedbackMimeType(const std::string& fileName, const std::optional<std::string>& givenType = std::nullopt);

// The file name with its extension replaced by ".jpg": cut at the last "."
// when that stands after the first character, then ".jpg" appended.
std::string withJpgExtension(const std::string& fileName);

}  // namespace orvane::community
