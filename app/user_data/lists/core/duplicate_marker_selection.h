#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::user_data {

// A marker that may be a copy of another: its sid, its stored JSON text as
// the store holds it now, and its modification time (ms since the epoch).
struct DedupCandidate {
  std::string sid;
  std::string json;
  std::int64_t modifiedMs = 0;
};

// The sids to delete so that one marker of each group of identical JSON texts
// (compared exactly) remains: the newest, equal times keeping the smaller sid.
// Groups in the order of their first candidate, each group's sids newest
// first.
std::vector<std::string> selectDuplicateMarkerSids(const std::vector<DedupCandidate>& candidates);

}  // namespace orvane::user_data
