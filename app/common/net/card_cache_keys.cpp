/*
 * Stores and looks up single cache entries on the calling thread, hashing the caller's key into a
 * file name the same way as a URL.
 */
#include "common/net/card_cache_keys.h"

#include "common/net/network_log.h"

namespace orvane::common::inline net {

void storeCardCache(const std::string& key, const std::string& body, const std::string& kind) {
  const auto folder = cardCacheDirectory(kind);
  if (!folder) return;
  writeCardCacheEntry(*folder / cardCacheFileName(key), {base::DateTime::now(), body});
}

std::optional<CardCacheEntry> peekCardCache(const std::string& key, const std::string& kind) {
  const auto folder = cardCacheDirectory(kind);
  if (!folder) return std::nullopt;
  std::optional<CardCacheEntry> entry = readCardCacheEntry(*folder / cardCacheFileName(key));
  // Only an entry that was found and read counts as a hit; a miss leaves no record.
  if (entry) networkLog().recordCacheHit(kind, "peek");
  return entry;
}

}  // namespace orvane::common::net
