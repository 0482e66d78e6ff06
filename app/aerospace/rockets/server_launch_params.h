#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/net/cached_fetch.h"

namespace orvane::aerospace {

// One backend class query for the launch ids: "where" launchId in the ids,
// the keys, the order key and the limit, through the card cache (30 minutes;
// force asks the network first). An answer that `reads` (the class's reader)
// refuses is not kept: the stored answer stands in for it. The request
// carries `cancel`.
QCoro::Task<common::CachedTextResult> queryLaunchClassRows(std::string className, std::vector<std::string> keys,
                                                           std::string order, int limit,
                                                           std::vector<std::string> sortedIds, bool force,
                                                           std::function<bool(const std::string&)> reads,
                                                           platform::HttpCancelToken cancel);

// Fetches the trajectory records of the launches in the four backend classes
// and replaces the store's tables where they changed. Never fails: a failure
// is logged as "refreshServerLaunchParams failed: " and the error. Once
// `cancel` is cancelled its requests end and the tables are left as they are.
QCoro::Task<> refreshServerLaunchParams(std::vector<std::string> launchIds, bool force,
                                        platform::HttpCancelToken cancel = {});

// Per launch id, the time of the batch that last refreshed all four classes.
std::map<std::string, base::DateTime>& lastServerRefresh();

// How long a refresh or an attempt keeps a launch from being asked again, and
// how long a caller waits for the on-demand refresh.
inline constexpr std::chrono::seconds kEnsureThrottle{60};
inline constexpr std::chrono::milliseconds kEnsureWaitLimit{4000};

// Makes sure the launch's records were fetched recently: completes at once
// when the launch was refreshed or attempted less than 60 s ago; joins the
// request already running for it; else refreshes exactly this launch past
// the cache and waits at most 4 s (the refresh itself runs on). Each request
// that ends, in any way, counts as an attempt. Never fails.
QCoro::Task<> ensureServerLaunchParams(std::string launchId);

// Whether an on-demand refresh of the launch is running.
bool ensureServerLaunchParamsInFlight(const std::string& launchId);

// The clock of the throttle (UTC now unless a test sets one; empty resets).
void setServerLaunchParamsClockForTesting(std::function<base::DateTime()> clock);
// Forgets the refresh and attempt times (not a running request).
void resetServerLaunchParamsForTesting();

}  // namespace orvane::aerospace
