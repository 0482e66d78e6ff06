#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "common/net/cached_fetch.h"

namespace orvane::aerospace {

// One backend class query for the launch ids: "where" launchId in the ids,
// the keys, the order key and the limit, through the card cache (30 minutes;
// force asks the network first).
QCoro::Task<common::CachedTextResult> queryLaunchClassRows(std::string className, std::vector<std::string> keys,
                                                           std::string order, int limit,
                                                           std::vector<std::string> sortedIds, bool force);

// Fetches the trajectory records of the launches in the four backend classes
// and replaces the store's tables where they changed. Never fails: a failure
// is logged as "refreshServerLaunchParams failed: " and the error.
QCoro::Task<> refreshServerLaunchParams(std::vector<std::string> launchIds, bool force);

}  // namespace orvane::aerospace
