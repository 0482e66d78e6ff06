#include "common/archive/core/kmz_document_choice.h"

#include <algorithm>
#include <cstddef>

#include "base/unicode_text.h"
#include "common/archive/core/archive_names.h"

namespace orvane::common::inline archive {

namespace {

std::string_view baseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool isDocKml(const ArchiveEntry& entry) {
  const std::string_view name = baseName(entry.path);
  return name.size() == 7 && base::lowerCaseText(name) == "doc.kml";
}

std::size_t segmentCount(std::string_view path) {
  return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + 1;
}

}  // namespace

int compareKmzKmlEntries(const ArchiveEntry& a, const ArchiveEntry& b) {
  const bool aIsDoc = isDocKml(a);
  const bool bIsDoc = isDocKml(b);
  if (aIsDoc != bIsDoc) return aIsDoc ? -1 : 1;
  const std::size_t aSegments = segmentCount(a.path);
  const std::size_t bSegments = segmentCount(b.path);
  if (aSegments == bSegments) return 0;
  return aSegments < bSegments ? -1 : 1;
}

std::optional<std::string> chooseKmzKmlText(const std::vector<ArchiveEntry>& entries) {
  std::vector<const ArchiveEntry*> kml;
  for (const ArchiveEntry& entry : entries) {
    if (entry.isFile && fileExtension(baseName(entry.path)) == "kml" && baseName(entry.path).size() > 4) {
      kml.push_back(&entry);
    }
  }
  if (kml.empty()) return std::nullopt;
  // Stable: among entries ranked equal, the archive's own order decides.
  std::stable_sort(kml.begin(), kml.end(),
                   [](const ArchiveEntry* a, const ArchiveEntry* b) { return compareKmzKmlEntries(*a, *b) < 0; });
  std::string text;
  for (char32_t codePoint : base::decodeUtf8(kml.front()->content)) base::appendUtf8(text, codePoint);
  return text;
}

}  // namespace orvane::common::archive
