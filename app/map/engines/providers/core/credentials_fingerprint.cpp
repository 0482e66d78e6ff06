/*
 * Condenses the stored keys into a comparable string and formats a sync time; the two functions
 * share no state.
 */
#include "map/engines/providers/core/credentials_fingerprint.h"

#include <cstdint>
#include <cstdio>

namespace orvane::map {

std::string credentialsFingerprint(const std::map<std::string, std::string>& keysById) {
  std::uint32_t hash = 0x811C9DC5u;  // FNV-1a offset basis
  int count = 0;
  const auto feed = [&hash](const std::string& text) {
    for (const char c : text) {
      // Without the cast, a signed char above 0x7F would sign-extend and disturb the upper bits.
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x01000193u;  // FNV prime
    }
  };
  for (const auto& [id, key] : keysById) {
    if (key.empty()) continue;
    ++count;
    feed(id + "=" + key + "\n");
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%x", hash);
  // With no usable key the result is "0:811c9dc5"; leading zeros of the hash are dropped.
  return std::to_string(count) + ":" + hex;
}

std::string formatSyncTime(int year, int month, int day, int hour, int minute) {
  char text[40];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
  return text;
}

}  // namespace orvane::map
