#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::common::inline archive {

// The archive extension a file name ends with (case ignored), the first of
// "tar.gz", "tar.bz2", "tar.xz", "tgz", "tbz", "txz", "tar", "zip", "kmz",
// "cbz", "rar", "7z" after a dot; nothing when none matches.
std::optional<std::string> archiveExtension(std::string_view fileName);

// The lower-cased text after the last "." of a file name; empty when the name
// has no "." or ends with one.
std::string fileExtension(std::string_view fileName);

}  // namespace orvane::common::archive
