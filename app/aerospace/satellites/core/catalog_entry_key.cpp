#include "aerospace/satellites/core/catalog_entry_key.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/base64_text.h"
#include "base/unicode_text.h"

namespace orvane::aerospace {

std::string catalogEntryKey(const SatelliteCatalogEntry& entry) {
  std::string name = base::encodeBase64(entry.name);
  std::replace(name.begin(), name.end(), '+', '-');
  std::replace(name.begin(), name.end(), '/', '_');
  return entry.groupKey + "|" + std::to_string(entry.catalogNumber) + "|" + name;
}

std::optional<SatelliteCatalogEntry> parseCatalogEntryKey(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (parts.size() != 3) return std::nullopt;
  std::int64_t number = 0;
  const std::string_view digits = parts[1];
  const char* first = digits.data();
  if (!digits.empty() && digits.front() == '+') ++first;
  const auto [end, error] = std::from_chars(first, digits.data() + digits.size(), number);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // The URL-safe alphabet only: its two own characters map onto the standard ones.
  std::string encoded(parts[2]);
  if (encoded.find_first_of("+/") != std::string::npos) return std::nullopt;
  std::replace(encoded.begin(), encoded.end(), '-', '+');
  std::replace(encoded.begin(), encoded.end(), '_', '/');
  std::optional<std::string> name = base::decodeBase64(encoded);
  if (!name || !base::isValidUtf8(*name)) return std::nullopt;
  return SatelliteCatalogEntry{number, std::move(*name), std::string(parts[0])};
}

}  // namespace orvane::aerospace
