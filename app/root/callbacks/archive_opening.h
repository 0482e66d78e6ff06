#pragma once

#include <string_view>
#include <vector>

#include "common/archive/archive_reader.h"

namespace orvane::root {

// How a 3D model import's archive is read: its container format and the name
// that error messages give it.
struct ArchiveOpenOptions {
  common::ArchiveFormat format = common::ArchiveFormat::zip;
  std::string_view sourceName{};
};

// The archive's entries for the model import. An archive that cannot be
// decoded fails with common::ModelImportError "Invalid archive: " and the
// cause.
std::vector<common::ArchiveEntry> openArchiveOrFail(std::string_view bytes, const ArchiveOpenOptions& options);

}  // namespace orvane::root
