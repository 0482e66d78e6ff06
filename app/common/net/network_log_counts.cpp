/*
 * Derives a card's figures from the entries a NetworkLog still holds. Each function takes a fresh
 * filtered copy and keeps nothing between calls. Since the log drops its oldest entries, these
 * figures can fall and can be lower than the log's own counters.
 */
#include "common/net/network_log_counts.h"

#include <algorithm>

namespace orvane::common::inline net {

namespace {

// Shared by the four counts below, which differ only in their test. The cast to int cannot
// overflow because the log is capped at 120 entries.
template <typename Test>
int countEntries(const NetworkLog& log, const NetworkSources& sources, Test test) {
  const std::vector<NetworkLogEntry> entries = log.networkLogEntriesFor(sources);
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), test));
}

}  // namespace

int networkCallCount(const NetworkLog& log, const NetworkSources& sources) {
  return countEntries(log, sources, [](const NetworkLogEntry& e) { return e.fromNetwork; });
}

int okCallCount(const NetworkLog& log, const NetworkSources& sources) {
  return countEntries(log, sources, [](const NetworkLogEntry& e) { return e.fromNetwork && e.ok; });
}

int failedCallCount(const NetworkLog& log, const NetworkSources& sources) {
  return countEntries(log, sources, [](const NetworkLogEntry& e) { return e.fromNetwork && !e.ok; });
}

int cacheHitCount(const NetworkLog& log, const NetworkSources& sources) {
  return countEntries(log, sources, [](const NetworkLogEntry& e) { return !e.fromNetwork; });
}

// Searches a vector instead of using a map to keep first-seen order: calls to aurora, tides,
// aurora give aurora 2, tides 1. A source with cache uses alone does not appear.
std::vector<std::pair<std::string, int>> networkCallsBySource(const NetworkLog& log, const NetworkSources& sources) {
  std::vector<std::pair<std::string, int>> counts;
  for (const NetworkLogEntry& entry : log.networkLogEntriesFor(sources)) {
    if (!entry.fromNetwork) continue;
    auto found = std::find_if(counts.begin(), counts.end(), [&entry](const auto& c) { return c.first == entry.source; });
    if (found == counts.end()) {
      counts.emplace_back(entry.source, 1);
    } else {
      ++found->second;
    }
  }
  return counts;
}

std::vector<NetworkLogEntry> networkLogEntriesNewestFirst(const NetworkLog& log, const NetworkSources& sources) {
  std::vector<NetworkLogEntry> entries = log.networkLogEntriesFor(sources);
  // Reverses the copy; the log itself stays oldest first.
  std::reverse(entries.begin(), entries.end());
  return entries;
}

}  // namespace orvane::common::net
