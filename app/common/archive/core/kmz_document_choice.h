#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/archive/core/archive_entry.h"

namespace orvane::common::inline archive {

// The order of two KML entries of a KMZ archive: negative when `a` comes
// first. An entry whose base name is "doc.kml" (case ignored) comes before
// one that is not; otherwise the entry with fewer path segments comes first;
// 0 for entries ranked equal.
int compareKmzKmlEntries(const ArchiveEntry& a, const ArchiveEntry& b);

// The text of the KML document among a KMZ archive's entries: the files with
// the extension ".kml" (case ignored), the first in the order above (stable
// among equals), decoded as UTF-8 with malformed bytes replaced by U+FFFD.
// Nothing when there is no KML file.
std::optional<std::string> chooseKmzKmlText(const std::vector<ArchiveEntry>& entries);

}  // namespace orvane::common::archive
