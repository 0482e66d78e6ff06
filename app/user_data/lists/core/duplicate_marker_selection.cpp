/*
 * Buckets the candidates by exact JSON text, then returns the sids of each bucket except its first
 * after sorting by recency.
 */
#include "user_data/lists/core/duplicate_marker_selection.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace orvane::user_data {

std::vector<std::string> selectDuplicateMarkerSids(const std::vector<DedupCandidate>& candidates) {
  std::vector<std::vector<const DedupCandidate*>> groups;
  // The keys are views into the candidates' own strings, so grouping copies no JSON.
  std::unordered_map<std::string_view, std::size_t> groupOfText;
  for (const DedupCandidate& candidate : candidates) {
    const auto [found, added] = groupOfText.try_emplace(candidate.json, groups.size());
    if (added) groups.emplace_back();
    groups[found->second].push_back(&candidate);
  }
  std::vector<std::string> result;
  for (auto& group : groups) {
    if (group.size() < 2) continue;
    std::sort(group.begin(), group.end(), [](const DedupCandidate* a, const DedupCandidate* b) {
      if (a->modifiedMs != b->modifiedMs) return a->modifiedMs > b->modifiedMs;
      return a->sid < b->sid;
    });
    // Index 0 survives: times 5, 9, 9 with sids c, b, a sort to a, b, c, and b and c are returned.
    for (std::size_t i = 1; i < group.size(); ++i) result.push_back(group[i]->sid);
  }
  return result;
}

}  // namespace orvane::user_data
