#pragma once

#include <string>

namespace orvane::common::inline archive {

// One entry of an archive: its path inside the archive ("a/b/doc.kml"),
// whether it is a file (not a folder or a link) and, for a file, its content.
struct ArchiveEntry {
  std::string path;
  bool isFile = true;
  std::string content;
  friend bool operator==(const ArchiveEntry&, const ArchiveEntry&) = default;
};

}  // namespace orvane::common::archive
