#include "root/callbacks/archive_opening.h"

#include <string>

#include "common/archive/model_archive.h"

namespace orvane::root {

std::vector<common::ArchiveEntry> openArchiveOrFail(std::string_view bytes, const ArchiveOpenOptions& options) {
  try {
    return common::readArchiveEntries(bytes, options.format, options.sourceName);
  } catch (const common::ArchiveError& error) {
    throw common::ModelImportError(std::string("Invalid archive: ") + error.what());
  }
}

}  // namespace orvane::root
