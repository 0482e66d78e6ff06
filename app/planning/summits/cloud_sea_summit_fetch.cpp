#include "planning/summits/cloud_sea_summit_fetch.h"

#include <chrono>
#include <optional>
#include <string>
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
  // A listing that gave no summit for a fault is never kept: the last good
  // list stands in for it.
  auto readsAsListing = [](const std::string& body) -> std::optional<CloudSeaSummitList> {
    CloudSeaSummitList list = parseCloudSeaSummitList(body);
    if (!list.summits.empty() || list.problems.empty()) return list;
    for (const std::string& problem : list.problems) platform::logLine("[cloud_sea] " + problem);
    return std::nullopt;
  };
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.headers = common::backendAuthHeaders(),
                                     .maxAge = force ? base::Duration() : base::Duration::days(7),
                                     .timeout = std::chrono::milliseconds(10000)};
  common::CachedReadResult<CloudSeaSummitList> read =
      co_await common::fetchCachedRead(cloudSeaSummitsUrl(), kCloudSeaSummitsCacheKind, std::move(options),
                                       std::move(readsAsListing));
  if (!read.value) co_return std::vector<CloudSeaSummit>{};
  for (const std::string& problem : read.value->problems) platform::logLine("[cloud_sea] " + problem);
  co_return std::move(read.value->summits);
}

}  // namespace orvane::planning
