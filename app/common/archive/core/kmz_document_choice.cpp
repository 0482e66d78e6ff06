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

bool isKmlFile(const ArchiveEntry& entry) {
  return entry.isFile && fileExtension(baseName(entry.path)) == "kml" && baseName(entry.path).size() > 4;
}

std::size_t segmentCount(std::string_view path) {
  return static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')) + 1;
}

// `text` with every byte that is not well-formed UTF-8 replaced by U+FFFD,
// decoded a slice at a time so that a large document is never held as code
// points. Slices end before an ASCII byte, which no sequence spans.
std::string repairedUtf8(std::string text) {
  if (base::isValidUtf8(text)) return text;
  constexpr std::size_t kSlice = 1 << 16;
  std::string repaired;
  repaired.reserve(text.size() + text.size() / 8);
  const std::string_view all(text);
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = std::min(all.size(), start + kSlice);
    while (end < all.size() && static_cast<unsigned char>(all[end]) >= 0x80) ++end;
    for (char32_t codePoint : base::decodeUtf8(all.substr(start, end - start))) base::appendUtf8(repaired, codePoint);
    start = end;
  }
  return repaired;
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

bool KmzDocumentChoice::wouldChoose(const ArchiveEntry& entry) const {
  // Strictly before: among entries ranked equal the earlier one stays.
  return isKmlFile(entry) && (!chosen_ || compareKmzKmlEntries(entry, *chosen_) < 0);
}

void KmzDocumentChoice::choose(ArchiveEntry entry) { chosen_ = std::move(entry); }

std::optional<std::string> KmzDocumentChoice::takeText() {
  if (!chosen_) return std::nullopt;
  std::string text = repairedUtf8(std::move(chosen_->content));
  chosen_.reset();
  return text;
}

}  // namespace orvane::common::archive
