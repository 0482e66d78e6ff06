/*
 * Grades how well a query fits an object's names and builds the rank that hits are sorted by.
 * Names are scanned before aliases, and a whole match ends the scan at once. The query and the
 * texts must already be search keys, since they are compared byte by byte.
 */
#include "home/search/sky_objects/core/sky_hit_rank.h"

#include <limits>

namespace orvane::home {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// q somewhere in n, not right after a digit.
bool containsNumber(std::string_view n, std::string_view q) {
  // Searching goes on after a rejected place: "24" in "NGC2244" follows a digit and fails, while
  // "224" follows the C and matches.
  for (std::size_t at = n.find(q); at != std::string_view::npos; at = n.find(q, at + 1)) {
    if (at == 0 || !isDigit(n[at - 1])) return true;
  }
  return false;
}

// n is capital letters, optional zeros, then q with no digit after it.
bool isDesignationOf(std::string_view n, std::string_view q) {
  std::size_t letters = 0;
  while (letters < n.size() && n[letters] >= 'A' && n[letters] <= 'Z') ++letters;
  if (letters == 0) return false;
  // Tries q after the letters and again after each zero. For "NGC0224", "0224" fits at once and
  // "224" fits after one zero, but "22" is refused because a 4 follows it.
  for (std::size_t at = letters;; ++at) {
    if (n.substr(at).starts_with(q)) {
      const std::size_t end = at + q.size();
      if (end == n.size() || !isDigit(n[end])) return true;
    }
    if (at >= n.size() || n[at] != '0') return false;
  }
}

}  // namespace

SkyMatchKind matchPriorityOf(const std::vector<std::string>& names, const std::vector<std::string>& aliases,
                             std::string_view q) {
  const bool digits = allDigits(q);
  SkyMatchKind best = SkyMatchKind::related;
  const auto scan = [&](const std::vector<std::string>& texts, SkyMatchKind whole) -> bool {
    for (const std::string& n : texts) {
      if (n == q || (digits && isDesignationOf(n, q))) {
        best = whole;
        return true;
      }
      if (n.starts_with(q)) {
        best = SkyMatchKind::prefix;
      } else if (best == SkyMatchKind::related && (digits ? containsNumber(n, q) : n.find(q) != std::string::npos)) {
        // Set only while nothing better is known, so a later text cannot turn a prefix match back
        // into contains.
        best = SkyMatchKind::contains;
      }
    }
    return false;
  };
  // Both scans share best, so a prefix found among the names survives an alias scan without a
  // whole match.
  if (scan(names, SkyMatchKind::exact)) return best;
  if (scan(aliases, SkyMatchKind::alias)) return best;
  return best;
}

SkyMatch skyHitRankOf(const SkyObjectHit& hit, SkyMatchKind priority) {
  int category = 7;
  if (hit.id.starts_with("body:")) {
    category = 0;
  } else if (hit.constellation) {
    category = 1;
  } else if (hit.meteorShower) {
    category = 2;
  } else if (hit.id.starts_with("star:")) {
    category = 3;
  } else if (hit.deepSkyObject) {
    category = 4;
  } else if (hit.id == "milkyWayCore") {
    category = 5;
  } else if (hit.comet) {
    category = 6;
  }
  const double magnitude = hit.skyObject && hit.skyObject->mag ? *hit.skyObject->mag
                                                               : std::numeric_limits<double>::infinity();
  return SkyMatch{priority, category, magnitude};
}

}  // namespace orvane::home
