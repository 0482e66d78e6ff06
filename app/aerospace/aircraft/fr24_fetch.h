#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "aerospace/aircraft/core/live_aircraft_fixes.h"

namespace orvane::aerospace {

// Preference key of the FlightRadar24 data-feed host (scheme and host).
inline constexpr const char* kFr24FeedHostKey = "aircraft.fr24_feed_host";
inline constexpr const char* kDefaultFr24FeedHost = "https://data-cloud.flightradar24.com";

// The data-feed host of the preference, or the default.
std::string fr24FeedHost();

// What one FlightRadar24 fetch gave and by which attempt: "direct", "direct
// retry 2", "direct retry 3", or "summary-only" when every answer held the
// counts only.
struct Fr24FetchResult {
  std::vector<LiveAircraft> aircraft;
  std::string via;
};

struct Fr24FetchOptions {
  std::chrono::milliseconds retryWait{700};  // before asking again after a summary-only answer
  std::function<void()> onSummaryOnly{};     // called when the third answer is summary-only too
};

// The zone feed around a centre (degrees) with a radius in nautical miles,
// asked up to 3 times while it answers with its counts only. Fails with the
// request's HttpError (a status other than 2xx included) or
// AircraftFeedFormatError for a body that is no feed.
QCoro::Task<Fr24FetchResult> fetchFr24(double latitude, double longitude, double radiusNm,
                                       Fr24FetchOptions options = {});

}  // namespace orvane::aerospace
