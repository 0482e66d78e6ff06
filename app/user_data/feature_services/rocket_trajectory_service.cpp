#include "user_data/feature_services/rocket_trajectory_service.h"

#include <exception>
#include <string>

#include "common/net/cached_fetch.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/services/url_launcher.h"
#include "user_data/feature_services/core/trajectory_reply.h"

namespace orvane::user_data {
namespace {

std::string setting(const char* key) { return platform::Preferences::instance().getString(key).value_or(""); }

std::string reasonOf(const common::CachedTextResult& fetched) {
  if (fetched.statusCode) return "rocket trajectory service: HTTP status " + std::to_string(*fetched.statusCode);
  if (fetched.error) {
    try {
      std::rethrow_exception(fetched.error);
    } catch (const std::exception& error) {
      return std::string("rocket trajectory service: ") + error.what();
    }
  }
  return "rocket trajectory service: no answer";
}

}  // namespace

QCoro::Task<TrajectoryPageLookup> findTrajectoryPageUrl(std::string launchLibraryId) {
  const std::string api = setting(kTrajectoryApiUrlKey);
  const std::string pages = setting(kTrajectoryPageUrlKey);
  if (api.empty() || pages.empty()) co_return TrajectoryPageLookup{{}, "rocket trajectory service: no address is set"};
  if (launchLibraryId.empty()) co_return TrajectoryPageLookup{{}, "rocket trajectory service: the launch has no Launch Library id"};
  // Only a reply naming a mission is kept: one that does not read never
  // replaces the last mission found, and its reason is what the lookup gives.
  std::string refusedReason;
  auto readsAsMission = [&refusedReason](const std::string& body) {
    TrajectoryMissionReply reply = readTrajectoryMissionReply(body);
    if (!reply.missionId) refusedReason = std::move(reply.failure);
    return reply.missionId;
  };
  // A local, not a braced temporary: GCC 12 destroys aggregate temporaries of
  // a co_await expression twice.
  common::CachedFetchOptions options{.maxAge = base::Duration::days(7), .timeout = std::chrono::seconds(8)};
  const common::CachedReadResult<std::string> read = co_await common::fetchCachedRead(
      trajectoryMissionRequestUrl(api, launchLibraryId), "rocket", std::move(options), std::move(readsAsMission));
  if (read.value) co_return TrajectoryPageLookup{trajectoryPageUrl(pages, *read.value), {}};
  if (read.fetched.body || read.fetched.badReply) co_return TrajectoryPageLookup{{}, refusedReason};
  co_return TrajectoryPageLookup{{}, reasonOf(read.fetched)};
}

QCoro::Task<> openTrajectoryPage(std::string launchLibraryId, std::string fallbackUrl) {
  const TrajectoryPageLookup lookup = co_await findTrajectoryPageUrl(std::move(launchLibraryId));
  if (!lookup.url) platform::logLine("[rockets] trajectory page not found, opening the launch page: " + lookup.failure);
  platform::services::openExternalUrl(lookup.url.value_or(fallbackUrl), "_blank");
}

}  // namespace orvane::user_data
