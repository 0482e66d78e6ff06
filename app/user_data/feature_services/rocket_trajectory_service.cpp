#include "user_data/feature_services/rocket_trajectory_service.h"

#include <exception>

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
  const common::CachedTextResult fetched = co_await common::fetchCachedText(
      trajectoryMissionRequestUrl(api, launchLibraryId), "rocket",
      {.maxAge = base::Duration::days(7), .timeout = std::chrono::seconds(8)});
  if (!fetched.body) co_return TrajectoryPageLookup{{}, reasonOf(fetched)};
  const TrajectoryMissionReply reply = readTrajectoryMissionReply(*fetched.body);
  if (!reply.missionId) co_return TrajectoryPageLookup{{}, reply.failure};
  co_return TrajectoryPageLookup{trajectoryPageUrl(pages, *reply.missionId), {}};
}

QCoro::Task<> openTrajectoryPage(std::string launchLibraryId, std::string fallbackUrl) {
  const TrajectoryPageLookup lookup = co_await findTrajectoryPageUrl(std::move(launchLibraryId));
  if (!lookup.url) platform::logLine("[rockets] trajectory page not found, opening the launch page: " + lookup.failure);
  platform::services::openExternalUrl(lookup.url.value_or(fallbackUrl), "_blank");
}

}  // namespace orvane::user_data
