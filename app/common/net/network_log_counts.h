#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/net/network_log.h"

namespace orvane::common::inline net {

// Figures of a card's network activity, counted over the entries the log
// still holds whose source is in `sources` (every entry without a set).
using NetworkSources = std::optional<std::set<std::string>>;

// Entries from the network.
int networkCallCount(const NetworkLog& log, const NetworkSources& sources = std::nullopt);
// Entries from the network that succeeded.
int okCallCount(const NetworkLog& log, const NetworkSources& sources = std::nullopt);
// Entries from the network that failed.
int failedCallCount(const NetworkLog& log, const NetworkSources& sources = std::nullopt);
// Entries served from the saved copy without a call.
int cacheHitCount(const NetworkLog& log, const NetworkSources& sources = std::nullopt);
// Network calls per source, sources in the order they first appear.
std::vector<std::pair<std::string, int>> networkCallsBySource(const NetworkLog& log,
                                                              const NetworkSources& sources = std::nullopt);
// Every selected entry, newest first.
std::vector<NetworkLogEntry> networkLogEntriesNewestFirst(const NetworkLog& log,
                                                          const NetworkSources& sources = std::nullopt);

}  // namespace orvane::common::net
