#pragma once

#include <limits>

namespace orvane::home {

// How a sky object matched a search text, best first.
enum class SkyMatchKind { exact, alias, prefix, contains, related };

// One match of a sky-object search: how it matched, the rank of the object's
// category (smaller first) and its magnitude (infinity when unknown).
struct SkyMatch {
  SkyMatchKind kind = SkyMatchKind::related;
  int categoryRank = 0;
  double magnitude = std::numeric_limits<double>::infinity();
};

// Negative when `a` is the better match, positive when `b` is, 0 when equal:
// by kind, then category rank, then, for related matches only, brightness.
int compareSkyMatches(const SkyMatch& a, const SkyMatch& b);

}  // namespace orvane::home
