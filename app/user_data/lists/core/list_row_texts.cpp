/*
 * Prepares the texts of list rows: a name order that ignores ASCII case, tags split from free
 * text, and short byte sizes. splitTags sorts with compareTitles, so a change to that order also
 * reorders tags.
 */
#include "user_data/lists/core/list_row_texts.h"

#include <algorithm>
#include <cstdio>

#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

// Bytes outside A to Z stay as they are, so UTF-8 sequences are not altered.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isTagSeparator(char c) { return c == '\n' || c == ',' || c == ';'; }

std::string scaled(double value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, value < 10 ? "%.1f %s" : "%.0f %s", value, unit);
  return text;
}

}  // namespace

int compareTitles(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Compared as unsigned so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto left = static_cast<unsigned char>(lowerAscii(a[i]));
    const auto right = static_cast<unsigned char>(lowerAscii(b[i]));
    if (left != right) return left < right ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::vector<std::string> splitTags(std::optional<std::string_view> text) {
  std::vector<std::string> tags;
  if (!text) return tags;
  std::size_t start = 0;
  // Each pass moves start beyond the separator it found; the last one sets it to size + 1, which
  // ends the loop.
  while (start <= text->size()) {
    std::size_t end = start;
    while (end < text->size() && !isTagSeparator((*text)[end])) ++end;
    const std::string_view piece = base::trimmedText(text->substr(start, end - start));
    if (!piece.empty() && std::find(tags.begin(), tags.end(), piece) == tags.end()) tags.emplace_back(piece);
    start = end + 1;
  }
  // Tags differing only in ASCII case are both kept and compare equal; the stable sort leaves them
  // in text order.
  std::stable_sort(tags.begin(), tags.end(),
                   [](const std::string& a, const std::string& b) { return compareTitles(a, b) < 0; });
  return tags;
}

std::string formatByteSize(std::int64_t bytes) {
  if (bytes < 1024) return std::to_string(bytes) + " B";
  // 1536 bytes become 1.5 and print as "1.5 KB".
  const double kilobytes = static_cast<double>(bytes) / 1024;
  if (kilobytes < 1024) return scaled(kilobytes, "KB");
  return scaled(kilobytes / 1024, "MB");
}

}  // namespace orvane::user_data
