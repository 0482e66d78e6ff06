#include "base/zone_rules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "base/duration.h"

namespace orvane::base {

// Resolved from offsetSecondsAt alone, so that every rules source treats gaps
// and folds alike. A reading w means an instant t with t + offset(t) = w; any
// such t lies within a day of w, so the candidate offsets are those in force
// a day either side of w and at the instants they point to. A candidate o is
// valid when offset(w - o) = o: one valid candidate is a plain reading, two a
// fold, none a gap.
std::int64_t IanaZone::utcFromWallClock(const WallClock& reading, WallClockPolicy policy) const {
  constexpr std::int64_t kSecond = Duration::kMicrosecondsPerSecond;
  const std::int64_t wall = reading.asUtcMicroseconds();

  // The checks below ask again for instants already asked for; the rules
  // lookup is the whole cost, so answers are remembered.
  struct Known {
    std::int64_t instant;
    std::int32_t offset;
  };
  std::array<Known, 8> known{};
  std::size_t knownCount = 0;
  auto offsetAt = [&](std::int64_t instant) {
    for (std::size_t i = 0; i < knownCount; ++i) {
      if (known[i].instant == instant) return known[i].offset;
    }
    const std::int32_t offset = offsetSecondsAt(instant);
    if (knownCount < known.size()) known[knownCount++] = {instant, offset};
    return offset;
  };

  std::array<std::int32_t, 4> candidates{};
  std::size_t count = 0;
  auto addCandidate = [&](std::int32_t offset) {
    if (std::find(candidates.begin(), candidates.begin() + count, offset) == candidates.begin() + count) {
      candidates[count++] = offset;
    }
  };
  const std::int32_t before = offsetAt(wall - Duration::kMicrosecondsPerDay);
  const std::int32_t after = offsetAt(wall + Duration::kMicrosecondsPerDay);
  addCandidate(before);
  addCandidate(after);
  addCandidate(offsetAt(wall - before * kSecond));
  addCandidate(offsetAt(wall - after * kSecond));

  bool found = false;
  std::int32_t chosen = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t offset = candidates[i];
    if (offsetAt(wall - offset * kSecond) != offset) continue;
    // The earlier instant has the larger offset.
    const bool better = policy.repeated == RepeatedWallClock::earlier ? offset > chosen : offset < chosen;
    if (!found || better) chosen = offset;
    found = true;
  }
  if (found) return wall - chosen * kSecond;

  if (policy.skipped == SkippedWallClock::reject) {
    std::string text = DateTime::fromMicrosecondsSinceEpoch(wall, true).toString();
    text.pop_back();  // the reading is in no zone: drop the "Z"
    throw ZoneRulesError(ZoneRulesError::Kind::skippedWallClock,
                         "the clocks of " + std::string(name()) + " skip " + text);
  }
  // In a gap the offset rises from o1 to o2 at some instant T, and
  // w - o2 < T <= w - o1. The earliest candidate instant lies before T, so its
  // offset is o1, and w - o1 is the reading moved forward by o2 - o1.
  const std::int32_t largest = *std::max_element(candidates.begin(), candidates.begin() + count);
  return wall - offsetAt(wall - largest * kSecond) * kSecond;
}

}  // namespace orvane::base
