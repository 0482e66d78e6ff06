#include "common/archive/core/archive_names.h"

#include <array>

namespace orvane::common::inline archive {

namespace {

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::optional<std::string> archiveExtension(std::string_view fileName) {
  // Compound extensions first, so that "x.tar.gz" is not taken for a plain gzip file.
  static constexpr std::array<std::string_view, 12> kExtensions = {"tar.gz", "tar.bz2", "tar.xz", "tgz", "tbz", "txz",
                                                                   "tar",    "zip",     "kmz",    "cbz", "rar", "7z"};
  const std::string lower = lowerAscii(fileName);
  for (std::string_view extension : kExtensions) {
    const std::string suffix = "." + std::string(extension);
    if (lower.size() >= suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return std::string(extension);
    }
  }
  return std::nullopt;
}

std::string fileExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  return lowerAscii(fileName.substr(dot + 1));
}

}  // namespace orvane::common::archive
