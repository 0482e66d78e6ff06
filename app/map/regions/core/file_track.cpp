#include "map/regions/core/file_track.h"

#include <algorithm>

namespace orvane::map {

bool FileTrack::isTimed() const {
  return !points.empty() && std::all_of(points.begin(), points.end(), [](const auto& p) { return p.time.has_value(); });
}

std::string fileTitleOf(const std::string& fileName) {
  const std::size_t dot = fileName.rfind('.');
  // "\.[^.]+$" needs at least one character after the dot.
  if (dot == std::string::npos || dot + 1 == fileName.size()) return fileName;
  return fileName.substr(0, dot);
}

}  // namespace orvane::map
