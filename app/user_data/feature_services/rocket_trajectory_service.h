#pragma once

#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

namespace orvane::user_data {

// The settings that hold the rocket trajectory service's addresses: its API
// endpoint and the base of its web pages. Both are empty until set; without
// them no lookup is made.
inline constexpr const char* kTrajectoryApiUrlKey = "rocket_trajectory_api_url";
inline constexpr const char* kTrajectoryPageUrlKey = "rocket_trajectory_page_url";

// The outcome of a trajectory page lookup: the page, or why there is none.
struct TrajectoryPageLookup {
  std::optional<std::string> url;
  std::string failure;
};

// Asks the trajectory service for the mission of a Launch Library id (cache
// kind "rocket", 8 s time-out, a cached answer used for up to 7 days) and
// gives its "/path-tracker" page. A reply that names no mission is not kept:
// the last one that did stands in for it. Never fails outward: a missing
// setting, a failed request or an unexpected body gives no page, with the
// reason.
QCoro::Task<TrajectoryPageLookup> findTrajectoryPageUrl(std::string launchLibraryId);

// Opens the launch's trajectory page in the browser, or `fallbackUrl` when
// the service gives none (the reason is logged).
QCoro::Task<> openTrajectoryPage(std::string launchLibraryId, std::string fallbackUrl);

}  // namespace orvane::user_data
