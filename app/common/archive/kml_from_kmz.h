#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/imported_file_limit.h"
#include "common/archive/archive_reader.h"

namespace orvane::common::inline archive {

// What a KMZ file may unpack to: its KML document may be as large as the
// largest KML file an import reads and no larger. Other entries (images, models) are skipped without
// being unpacked and do not count.
inline constexpr ArchiveLimits kKmzLimits{.maxTotalBytes = static_cast<std::size_t>(base::kMaxImportedFileBytes),
                                          .maxEntries = 100000};

// The text of the KML document of a KMZ file: its "doc.kml", else its
// shallowest ".kml" file, decoded as UTF-8 (malformed bytes replaced). Only
// the entries that could be the document are unpacked, counted against
// `limits` as they are read. Nothing for bytes that are not a ZIP archive or
// that unpack past the limits (logged with `sourceName` and the fault), or an
// archive without a KML file.
std::optional<std::string> kmlTextFromKmz(std::string_view bytes, std::string_view sourceName = "KMZ file",
                                          const ArchiveLimits& limits = kKmzLimits);

}  // namespace orvane::common::archive
