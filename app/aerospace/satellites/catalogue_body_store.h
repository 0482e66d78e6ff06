#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"

namespace orvane::platform {
class Preferences;
}  // namespace orvane::platform

namespace orvane::aerospace {

// The prefix of the stored bodies: "celestrak_station_data_v1.<cache key>.body"
// and ".fetched_at_ms" hold every source's last good body, not only the
// stations'.
inline constexpr const char* kCatalogueStoreKey = "celestrak_station_data_v1";

// A downloaded body (never empty) and when it was fetched (UTC).
struct CachedCatalogueBody {
  std::string body;
  base::DateTime fetchedAt;
};

// The stored body of the cache key; none when the text or its time is
// missing or the text is empty. A time stored as a floating-point number is
// taken to the nearest millisecond.
std::optional<CachedCatalogueBody> readCachedCatalogueBody(const platform::Preferences& store,
                                                           const std::string& cacheKey);

// Stores the body, then its fetch time in milliseconds since the epoch.
void writeCachedCatalogueBody(platform::Preferences& store, const std::string& cacheKey,
                              const CachedCatalogueBody& body);

}  // namespace orvane::aerospace
