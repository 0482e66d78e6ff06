#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "viewfinder/scene_loading/core/far_view_region.h"

namespace orvane::viewfinder {

// The rules of a page's ordered list of terrain patches: the far-view
// patches (keys beginning with "view:") and the patches around distant peaks.
// `Patch` has a text `label` (its key in the list) and a `keep` flag; a patch
// leaving the list takes its texture with it.

// Patches without the keep flag beyond these are trimmed, oldest first.
inline constexpr std::size_t kMaxTrimmableTerrainPatches = 8;

inline bool isFarViewPatchKey(std::string_view key) { return key.starts_with(kFarViewKeyPrefix); }

// Keeps at most 8 patches without the keep flag: the first of them in list
// order leave; patches with the flag never count.
template <typename Patch>
void trimTerrainPatches(std::vector<Patch>& list) {
  const auto trimmable = std::size_t(std::count_if(list.begin(), list.end(), [](const Patch& p) { return !p.keep; }));
  if (trimmable <= kMaxTrimmableTerrainPatches) return;
  std::size_t excess = trimmable - kMaxTrimmableTerrainPatches;
  std::erase_if(list, [&excess](const Patch& p) {
    if (p.keep || excess == 0) return false;
    --excess;
    return true;
  });
}

// The far-view patches leave; the others keep their order, the new patches
// follow in their order, then the list is trimmed.
template <typename Patch>
void replaceFarViewPatches(std::vector<Patch>& list, std::vector<Patch> fresh) {
  std::erase_if(list, [](const Patch& p) { return isFarViewPatchKey(p.label); });
  for (Patch& p : fresh) list.push_back(std::move(p));
  trimTerrainPatches(list);
}

// Whether any far-view patch is in the list.
template <typename Patch>
bool hasFarViewPatches(const std::vector<Patch>& list) {
  return std::any_of(list.begin(), list.end(), [](const Patch& p) { return isFarViewPatchKey(p.label); });
}

// Puts each new patch under its key: a replaced key keeps its place, a new
// key goes to the end; then the list is trimmed. An empty set changes nothing.
template <typename Patch>
void mergeTerrainPatches(std::vector<Patch>& list, std::vector<Patch> fresh) {
  if (fresh.empty()) return;
  for (Patch& p : fresh) {
    const auto same = std::find_if(list.begin(), list.end(), [&p](const Patch& q) { return q.label == p.label; });
    if (same != list.end()) {
      *same = std::move(p);
    } else {
      list.push_back(std::move(p));
    }
  }
  trimTerrainPatches(list);
}

}  // namespace orvane::viewfinder
