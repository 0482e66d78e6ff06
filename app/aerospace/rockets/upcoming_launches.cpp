#include "aerospace/rockets/upcoming_launches.h"

#include <stdexcept>

#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/server_launch_params.h"
#include "common/net/cached_fetch.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {

std::string upcomingLaunchesUrl() {
  std::string base = platform::Preferences::instance().getString(kLaunchLibraryBaseUrlKey).value_or("");
  if (base.empty()) base = kDefaultLaunchLibraryBaseUrl;
  if (base.ends_with('/')) base.pop_back();
  return base + "/2.3.0/launches/upcoming/?limit=32&mode=detailed";
}

QCoro::Task<UpcomingLaunchList> fetchUpcomingLaunches(bool force) {
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.maxAge = force ? base::Duration() : base::Duration::hours(3),
                                     .timeout = std::chrono::milliseconds(25000)};
  common::CachedTextResult fetched = co_await common::fetchCachedText(upcomingLaunchesUrl(), kRocketCacheKind,
                                                                      std::move(options));
  if (!fetched.body) {
    if (fetched.error) std::rethrow_exception(fetched.error);
    throw LaunchListStatusError(fetched.statusCode);
  }
  std::vector<RocketLaunch> launches = parseUpcomingLaunches(*fetched.body);
  std::vector<std::string> ids;
  for (const RocketLaunch& launch : launches) ids.push_back(launch.id);
  co_await refreshServerLaunchParams(std::move(ids), force);
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  for (RocketLaunch& launch : launches) {
    launch = applyServerLaunchOverrides(launch, serverLaunchParamsFor(tables, launch.id));
  }
  co_return UpcomingLaunchList{.fetchedAt = fetched.fetchedAt, .launches = std::move(launches), .stale = fetched.fromCache};
}

}  // namespace orvane::aerospace
