#include "aerospace/rockets/upcoming_launches.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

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

QCoro::Task<UpcomingLaunchList> fetchUpcomingLaunches(bool force, platform::HttpCancelToken cancel) {
  // A list of the wrong shape is never kept: the last good list stands in for it.
  std::optional<std::vector<RocketLaunch>> parsed;
  std::exception_ptr formatError;
  auto readsAsList = [&parsed, &formatError](const std::string& body) {
    // An empty answer is left to the status: it says "HTTP 200".
    if (body.empty()) return true;
    try {
      parsed = parseUpcomingLaunches(body);
      return true;
    } catch (const LaunchListFormatError&) {
      formatError = std::current_exception();
      return false;
    }
  };
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.maxAge = force ? base::Duration() : base::Duration::hours(3),
                                     .timeout = std::chrono::milliseconds(25000),
                                     .accepts = readsAsList,
                                     .cancelToken = cancel};
  common::CachedTextResult fetched = co_await common::fetchCachedText(upcomingLaunchesUrl(), kRocketCacheKind,
                                                                      std::move(options));
  // The owner has gone: a cached list standing in for the cancelled request
  // is of no use to it.
  if (cancel.cancelled()) throw platform::HttpCancelledError(upcomingLaunchesUrl());
  if (!fetched.body) {
    if (fetched.badReply && formatError) std::rethrow_exception(formatError);
    if (fetched.error) std::rethrow_exception(fetched.error);
    throw LaunchListStatusError(fetched.statusCode);
  }
  // An entry (a fresh one, or one standing in for a failure) was not read by the check.
  std::vector<RocketLaunch> launches =
      fetched.fromCache || !parsed ? parseUpcomingLaunches(*fetched.body) : std::move(*parsed);
  std::vector<std::string> ids;
  for (const RocketLaunch& launch : launches) ids.push_back(launch.id);
  co_await refreshServerLaunchParams(std::move(ids), force, cancel);
  if (cancel.cancelled()) throw platform::HttpCancelledError(upcomingLaunchesUrl());
  const RocketTrajectoryTables& tables = RocketTrajectoryStore::instance().tables();
  for (RocketLaunch& launch : launches) {
    launch = applyServerLaunchOverrides(launch, serverLaunchParamsFor(tables, launch.id));
  }
  co_return UpcomingLaunchList{.fetchedAt = fetched.fetchedAt, .launches = std::move(launches), .stale = fetched.fromCache};
}

}  // namespace orvane::aerospace
