#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/net/fetched.h"
#include "common/net/source_result.h"
#include "common/settings/argb_color.h"
#include "weather/aurora/core/aurora_frame.h"
#include "weather/aurora/core/aurora_point_forecast.h"

namespace orvane::weather {

// The aurora card's data: NOAA SWPC's OVATION products (under the SWPC root
// of kSwpcBaseUrlKey), the current Kp and the backend's aurora archive
// (class "Aurora"). Every operation runs on the UI loop, keeps no state and
// never throws: a failure is the result's error. NOAA requests are logged
// and cached under the request kind "aurora"; archive requests are logged
// under the source "aurora" and never come from a cache.

inline constexpr const char* kAuroraRequestKind = "aurora";
inline constexpr const char* kAuroraNorthFramesPath = "/products/animations/ovation_north_24h.json";
inline constexpr const char* kAuroraSouthFramesPath = "/products/animations/ovation_south_24h.json";
inline constexpr const char* kAuroraLatestGridPath = "/json/ovation_aurora_latest.json";
// The backend class of the aurora archive.
inline constexpr const char* kAuroraArchiveClass = "Aurora";
// The sources as their errors name them.
inline constexpr const char* kAuroraFramesSource = "SWPC aurora animation";
inline constexpr const char* kAuroraGridSource = "SWPC OVATION grid";
inline constexpr const char* kAuroraArchiveSource = "aurora archive";

// The NOAA SWPC service root (scheme and host), without a trailing "/".
std::string auroraServiceRoot();

// The last 24 hours of oval images of a hemisphere, oldest first.
QCoro::Task<common::SourceResult<common::Fetched<std::vector<AuroraFrame>>>> fetchAuroraFrames(bool northern);

// The latest OVATION grid read at the place (degrees).
QCoro::Task<common::SourceResult<common::Fetched<AuroraPointForecast>>> fetchAuroraPointForecast(double latitude,
                                                                                                double longitude);

// The Kp of now from the K-index forecast (currentKpOf): the failed fetch's
// error, or a bad reply for an empty list. Fetch time and stale flag are not
// passed on.
QCoro::Task<common::SourceResult<double>> fetchCurrentKp();

// The archived frames of a hemisphere updated from `from` to `to`
// (inclusive), oldest first: the status's error (notFound for HTTP 404,
// server for another status than 200).
QCoro::Task<common::SourceResult<common::Fetched<std::vector<AuroraFrame>>>> queryAuroraArchiveRange(
    bool northern, base::DateTime from, base::DateTime to);

// The archive entry nearest `time`: the newest at or before it, else the
// oldest at or after it (notFound with neither), its image for the hemisphere
// (badData without one) and its grid read at the place, observed at the
// entry's time.
QCoro::Task<common::SourceResult<AuroraArchiveSnapshot>> fetchAuroraSnapshot(bool northern, base::DateTime time,
                                                                             double latitude, double longitude);

// The time limit of each archive request (20 s); a test may set a shorter
// one, none restores it.
void setAuroraArchiveTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout);

// The verdict text of a chance in percent ("Possible").
std::string auroraVerdictText(const base::MessageLookup& messages, int chance);

// The colour of the chance and its verdict: the palette's dimText below 10,
// else the verdict's own colour.
common::ArgbColor auroraChanceColour(int chance);

}  // namespace orvane::weather
