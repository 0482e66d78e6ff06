#include "planning/summits/cloud_sea_summit_fetch.h"

#include <chrono>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/net/cached_fetch.h"
#include "platform/core/log.h"

namespace orvane::planning {

std::string cloudSeaSummitsUrl() {
  return common::backendClassQueryUrl(
      kCloudSeaSummitClass,
      {{"where", R"({"enabled":true})"},
       {"order", "countryEn,sortOrder,nameEn"},
       {"limit", "1000"},
       {"keys", "mountainId,nameEn,nameZh,countryEn,countryZh,regionEn,regionZh,lat,lng,viewElevationM"}});
}

QCoro::Task<std::vector<CloudSeaSummit>> fetchCloudSeaSummits(bool force) {
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.headers = common::backendAuthHeaders(),
                                     .maxAge = force ? base::Duration() : base::Duration::days(7),
                                     .timeout = std::chrono::milliseconds(10000)};
  const common::CachedTextResult fetched =
      co_await common::fetchCachedText(cloudSeaSummitsUrl(), kCloudSeaSummitsCacheKind, std::move(options));
  if (!fetched.body) co_return std::vector<CloudSeaSummit>{};
  CloudSeaSummitList list = parseCloudSeaSummitList(*fetched.body);
  for (const std::string& problem : list.problems) platform::logLine("[cloud_sea] " + problem);
  co_return std::move(list.summits);
}

}  // namespace orvane::planning
