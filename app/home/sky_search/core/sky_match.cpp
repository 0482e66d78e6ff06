#include "home/sky_search/core/sky_match.h"

namespace orvane::home {

int compareSkyMatches(const SkyMatch& a, const SkyMatch& b) {
  if (a.kind != b.kind) return static_cast<int>(a.kind) < static_cast<int>(b.kind) ? -1 : 1;
  if (a.categoryRank != b.categoryRank) return a.categoryRank < b.categoryRank ? -1 : 1;
  if (a.kind == SkyMatchKind::related && a.magnitude != b.magnitude) return a.magnitude < b.magnitude ? -1 : 1;
  return 0;
}

}  // namespace orvane::home
