/*
 * Keeps one downloaded text per cache key in the preferences as two entries, the body and its
 * fetch time. Reading and writing build the entry names with the same two helpers, and a read
 * needs both entries to succeed.
 */
#include "aerospace/satellites/catalogue_body_store.h"

#include <cmath>

#include "platform/core/preferences.h"

namespace orvane::aerospace {

namespace {

std::string bodyKey(const std::string& cacheKey) { return std::string(kCatalogueStoreKey) + "." + cacheKey + ".body"; }

std::string timeKey(const std::string& cacheKey) {
  return std::string(kCatalogueStoreKey) + "." + cacheKey + ".fetched_at_ms";
}

}  // namespace

std::optional<CachedCatalogueBody> readCachedCatalogueBody(const platform::Preferences& store,
                                                           const std::string& cacheKey) {
  const std::optional<std::string> body = store.getString(bodyKey(cacheKey));
  std::optional<std::int64_t> ms = store.getInt(timeKey(cacheKey));
  if (!ms) {
    // Tried only when no integer is stored. NaN and infinity are refused because llround has no
    // defined result for them.
    if (const std::optional<double> value = store.getDouble(timeKey(cacheKey)); value && std::isfinite(*value)) {
      ms = static_cast<std::int64_t>(std::llround(*value));
    }
  }
  if (!body || body->empty() || !ms) return std::nullopt;
  return CachedCatalogueBody{*body, base::DateTime::fromMillisecondsSinceEpoch(*ms, true)};
}

void writeCachedCatalogueBody(platform::Preferences& store, const std::string& cacheKey,
                              const CachedCatalogueBody& body) {
  // If only this first write took effect, a new key would read as nothing stored, and an existing
  // one would pair the new body with the older time.
  store.setString(bodyKey(cacheKey), body.body);
  store.setInt(timeKey(cacheKey), body.fetchedAt.millisecondsSinceEpoch());
}

}  // namespace orvane::aerospace
