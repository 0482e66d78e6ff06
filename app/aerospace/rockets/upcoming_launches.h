#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/launch_library_address.h"
#include "base/date_time.h"
#include "platform/core/http_client.h"

namespace orvane::aerospace {

// The card cache kind and network-log source of the launch list.
inline constexpr const char* kRocketCacheKind = "rocket";

// The upcoming launches with when they were fetched.
struct UpcomingLaunchList {
  std::optional<base::DateTime> fetchedAt{};
  std::vector<RocketLaunch> launches{};  // in the service's order, with the server overrides
  bool stale = false;  // a cached body stood in for the network
};

// The service answered a status without a body ("HTTP 404"); status none
// when it answered 200 with an empty body.
class LaunchListStatusError : public std::runtime_error {
 public:
  explicit LaunchListStatusError(std::optional<int> status)
      : std::runtime_error("HTTP " + (status ? std::to_string(*status) : std::string("?"))), status_(status) {}
  std::optional<int> status() const { return status_; }

 private:
  std::optional<int> status_;
};

// The launch list address: base address, "/2.3.0/launches/upcoming/", query.
std::string upcomingLaunchesUrl();

// The upcoming launches through the card cache (3 hours; force asks the
// network first and keeps the cache as the fallback), after a refresh of
// their backend trajectory records, with the server overrides applied. Fails with the fetch's error,
// LaunchListStatusError ("HTTP <status>") when the service answered without a body, or
// LaunchListFormatError for a body of the wrong shape that no cached list stood in for.
// Once `cancel` is cancelled it fails with HttpCancelledError, whatever the
// cache held, and sends nothing more.
QCoro::Task<UpcomingLaunchList> fetchUpcomingLaunches(bool force = false,
                                                      platform::HttpCancelToken cancel = {});

}  // namespace orvane::aerospace
