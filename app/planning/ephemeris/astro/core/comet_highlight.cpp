/*
 * Picks one comet in a single pass, keeping the best candidate and its wait in days. Each entry is
 * first reduced to a current magnitude and a peak that counts; with neither it is dropped.
 */
#include "planning/ephemeris/astro/core/comet_highlight.h"

namespace orvane::planning {
namespace {

constexpr double kVisibleMagnitude = 12;
constexpr long long kMicrosecondsPerDay = 86'400'000'000LL;

}  // namespace

std::optional<CometHighlight> pickCometHighlight(const std::vector<CometHighlightEntry>& comets,
                                                 const base::DateTime& now) {
  std::optional<CometHighlight> best;
  long long bestWait = 0;
  for (const CometHighlightEntry& comet : comets) {
    std::optional<double> current;
    if (comet.currentMagnitude && *comet.currentMagnitude < kVisibleMagnitude) current = comet.currentMagnitude;
    std::optional<long long> days;
    // Whole days, truncated toward zero.
    if (comet.peakTime) {
      days = (comet.peakTime->microsecondsSinceEpoch() - now.microsecondsSinceEpoch()) / kMicrosecondsPerDay;
    }
    // A comet at magnitude 9 now with a peak of 7 in 3 days keeps both values; with a peak of 10
    // it keeps only the current one.
    const bool peakCounts = days && comet.peakMagnitude && *comet.peakMagnitude < kVisibleMagnitude &&
                            *days >= (current ? 1 : 0) && (!current || *comet.peakMagnitude < *current);
    if (!current && !peakCounts) continue;
    // Being visible now means a wait of 0. No wait is negative, so nothing later in the list
    // replaces such a comet.
    const long long wait = current ? 0 : *days;
    if (best && wait >= bestWait) continue;
    CometHighlight highlight{comet.name, current, std::nullopt, std::nullopt};
    if (peakCounts) {
      highlight.peakMagnitude = comet.peakMagnitude;
      highlight.daysToPeak = static_cast<int>(*days);
    }
    best = std::move(highlight);
    bestWait = wait;
  }
  return best;
}

}  // namespace orvane::planning
