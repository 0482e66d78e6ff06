/*
 * Matches a frame interval against the few exact values that have a localised hint, without
 * rounding to a neighbour.
 */
#include "planning/sequencer/interval_hint.h"

#include <cmath>

namespace orvane::planning {

std::optional<std::string> intervalHint(const l10n::cards::Messages& texts, double seconds) {
  // NaN, infinities and fractions such as 2.5 leave here, so the comparisons below meet whole
  // numbers only.
  if (!std::isfinite(seconds) || seconds != std::trunc(seconds)) return std::nullopt;
  if (seconds == 1) return texts.ridizuIntervalHint1();
  if (seconds == 3) return texts.ridizuIntervalHint3();
  if (seconds == 5) return texts.ridizuIntervalHint5();
  if (seconds == 10) return texts.ridizuIntervalHint10();
  if (seconds == 15) return texts.ridizuIntervalHint15();
  if (seconds == 30) return texts.ridizuIntervalHint30();
  if (seconds == 60) return texts.ridizuIntervalHint60();
  return std::nullopt;
}

}  // namespace orvane::planning
