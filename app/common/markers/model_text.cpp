/*
 * Inspects and edits model texts line by line: it hashes them, tells KML geometry from other
 * texts, and finds or replaces the texture reference. The helpers hand out views into the caller's
 * text, so that text must outlive them; the public results own their characters. Keywords match in
 * any ASCII case.
 */
#include "common/markers/model_text.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <algorithm>
#include <vector>

#include "base/text_lines.h"
#include "common/backend/backend_settings.h"

namespace orvane::common::inline markers {
namespace {

// Carriage return counts as blank, so lines ending in CR LF trim and split like the others.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the text is lowered, so the prefix must already be in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool equalsIgnoringCase(std::string_view text, std::string_view other) {
  return text.size() == other.size() && startsWithIgnoringCase(text, other);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) result.push_back(line.substr(start, i - start));
  }
  return result;
}

constexpr std::string_view kTextureKeyword = "map_kd";

}  // namespace

// fromRawData does not copy; the bytes need to live only until the hash is done. The result is 32
// lower-case hex digits.
std::string modelTextMd5(std::string_view text) {
  const QByteArray bytes = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
  return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
}

bool isKmlGeometryText(std::string_view text) {
  for (const std::string_view line : base::splitAtLineFeeds(text)) {
    const std::string_view content = trimmed(line);
    // The first line that is neither blank nor a comment decides; a "kml_" line after a "v" line
    // does not count.
    if (content.empty() || content.front() == '#') continue;
    return content.starts_with("kml_");
  }
  return false;
}

bool mentionsTexture(std::string_view text) {
  // Adding to i rather than subtracting from the size keeps a text shorter than the keyword from
  // wrapping around. The keyword counts anywhere, even within a comment.
  for (std::size_t i = 0; i + kTextureKeyword.size() <= text.size(); ++i) {
    if (startsWithIgnoringCase(text.substr(i), kTextureKeyword)) return true;
  }
  return false;
}

std::optional<std::string> findTextureUrlInModel(std::string_view text) {
  for (const std::string_view line : base::splitAtLineFeeds(text)) {
    const std::string_view content = trimmed(line);
    if (content.size() <= 6 || !startsWithIgnoringCase(content, kTextureKeyword)) continue;
    const auto parts = words(content);
    if (parts.size() < 2) continue;
    // The last word is taken because options may stand between keyword and file. A reference that
    // is no backend file URL is passed over and the search goes on.
    if (isBackendFileUrl(parts.back())) return std::string(parts.back());
  }
  return std::nullopt;
}

std::string injectTextureUrl(std::string_view text, std::string_view url) {
  std::string result;
  bool first = true;
  for (std::string_view line : base::splitAtLineFeeds(text)) {
    if (!first) result += '\n';
    first = false;
    const auto parts = words(line);
    // Unlike the search above, the first word must equal the keyword; other lines, and a keyword
    // without a value, are kept unchanged.
    if (parts.size() < 2 || !equalsIgnoringCase(parts.front(), kTextureKeyword)) {
      result += line;
      continue;
    }
    const bool endsWithReturn = !line.empty() && line.back() == '\r';
    std::size_t indent = 0;
    while (indent < line.size() && isBlank(line[indent])) ++indent;
    result += line.substr(0, indent);
    // Every word but the last is kept, with one space after each: "  map_Kd -clamp on old.png"
    // becomes "  map_Kd -clamp on " plus the URL.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      result += parts[i];
      result += ' ';
    }
    result += url;
    // Splitting into words dropped the carriage return, so it is put back to keep the line ending.
    if (endsWithReturn) result += '\r';
  }
  return result;
}

}  // namespace orvane::common::markers
