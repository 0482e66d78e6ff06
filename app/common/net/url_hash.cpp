#include "common/net/url_hash.h"

#include <QString>
#include <cstdint>
#include <cstdio>

namespace orvane::common::inline net {

std::string urlHashHex(std::string_view url) {
  // FNV-1a, offset basis 0x811c9dc5 and prime 16777619, modulo 2^32. The
  // units are UTF-16, not UTF-8 bytes: a non-ASCII URL must keep the file name
  // its cached file already has.
  const QString text = QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()));
  std::uint32_t hash = 2166136261u;
  for (const QChar unit : text) {
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  char digits[9];
  const int length = std::snprintf(digits, sizeof digits, "%x", hash);
  return std::string(digits, static_cast<std::size_t>(length));
}

}  // namespace orvane::common::net
