#include "common/archive/kml_from_kmz.h"

#include "common/archive/core/kmz_document_choice.h"
#include "platform/core/log.h"

namespace orvane::common::inline archive {

std::optional<std::string> kmlTextFromKmz(std::string_view bytes, std::string_view sourceName,
                                          const ArchiveLimits& limits) {
  KmzDocumentChoice choice;
  try {
    ArchiveReader reader(bytes, ArchiveFormat::zip, sourceName, limits);
    while (std::optional<ArchiveEntry> entry = reader.nextEntry()) {
      if (!choice.wouldChoose(*entry)) continue;
      entry->content = reader.readContent();
      choice.choose(std::move(*entry));
    }
  } catch (const ArchiveError& error) {
    platform::logLine(std::string("[kmz] ") + error.what());
    return std::nullopt;
  }
  return choice.takeText();
}

}  // namespace orvane::common::archive
