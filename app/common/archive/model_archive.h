#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/archive/core/archive_entry.h"

namespace orvane::common::inline archive {

// Why a 3D model file could not be imported; the message is shown to the user.
class ModelImportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entries of an archive that the user chose for a 3D model import, read by
// the type its name gives (case ignored): ZIP for "zip", "kmz", "cbz"; tar for
// "tar"; gzip-, bzip2- or xz-compressed tar for "tar.gz", "tgz", "gz",
// "tar.bz2", "tbz", "bz2", "tar.xz", "txz", "xz". Throws ModelImportError:
// "Unsupported archive type: ." and the extension for any other type (among
// them "rar" and "7z"); the file's name and the fault for an archive that
// cannot be read.
std::vector<ArchiveEntry> openModelArchive(std::string_view fileName, std::string_view bytes);

}  // namespace orvane::common::archive
