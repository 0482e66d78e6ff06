#pragma once

#include <optional>
#include <string>

#include "common/archive/core/archive_entry.h"

namespace orvane::common::inline archive {

// The order of two KML entries of a KMZ archive: negative when `a` comes
// first. An entry whose base name is "doc.kml" (case ignored) comes before
// one that is not; otherwise the entry with fewer path segments comes first;
// 0 for entries ranked equal.
int compareKmzKmlEntries(const ArchiveEntry& a, const ArchiveEntry& b);

// The KML document of a KMZ archive, chosen while its entries go by one at a
// time: among the files with the extension ".kml" (case ignored), the first
// in the order above, the archive's order deciding among equals. Only the
// entry chosen so far is kept, so the other entries need not be unpacked.
class KmzDocumentChoice {
 public:
  // Whether the entry (its path and kind; the content is not looked at) would
  // replace the one chosen so far: only then is its content worth unpacking.
  bool wouldChoose(const ArchiveEntry& entry) const;

  // Takes the entry as the document so far; wouldChoose(entry) must hold.
  void choose(ArchiveEntry entry);

  // The chosen document's text decoded as UTF-8 with malformed bytes replaced
  // by U+FFFD; nothing when no entry was chosen.
  std::optional<std::string> takeText();

 private:
  std::optional<ArchiveEntry> chosen_{};
};

}  // namespace orvane::common::archive
