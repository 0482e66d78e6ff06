#include "common/archive/kml_from_kmz.h"

#include "common/archive/archive_reader.h"
#include "common/archive/core/kmz_document_choice.h"
#include "platform/core/log.h"

namespace orvane::common::inline archive {

std::optional<std::string> kmlTextFromKmz(std::string_view bytes, std::string_view sourceName) {
  std::vector<ArchiveEntry> entries;
  try {
    entries = readArchiveEntries(bytes, ArchiveFormat::zip, sourceName);
  } catch (const ArchiveError& error) {
    platform::logLine(std::string("[kmz] ") + error.what());
    return std::nullopt;
  }
  return chooseKmzKmlText(entries);
}

}  // namespace orvane::common::archive
