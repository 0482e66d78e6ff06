/*
 * Sorts a chance in percent into one of four verdicts and gives each verdict its message key and
 * colour.
 */
#include "weather/aurora/core/aurora_verdict.h"

namespace orvane::weather {

// The thresholds are tested from the highest down, so the first match decides: 30 is likely, 29 is
// possible, and anything below 10, negative values included, is unlikely.
AuroraVerdict auroraVerdictOf(int chance) {
  if (chance >= 60) return AuroraVerdict::high;
  if (chance >= 30) return AuroraVerdict::likely;
  if (chance >= 10) return AuroraVerdict::possible;
  return AuroraVerdict::unlikely;
}

std::string_view auroraVerdictMessageKey(AuroraVerdict verdict) {
  switch (verdict) {
    case AuroraVerdict::unlikely: return "aurora_verdict_unlikely";
    case AuroraVerdict::possible: return "aurora_verdict_possible";
    case AuroraVerdict::likely: return "aurora_verdict_likely";
    case AuroraVerdict::high: return "aurora_verdict_high";
  }
  // Reached only by a value outside the enumerators; it is treated as unlikely, as in
  // auroraVerdictRgb.
  return "aurora_verdict_unlikely";
}

std::optional<std::uint32_t> auroraVerdictRgb(AuroraVerdict verdict) {
  switch (verdict) {
    case AuroraVerdict::unlikely: return std::nullopt;
    case AuroraVerdict::possible: return 0x4DB6AC;
    case AuroraVerdict::likely: return 0x66BB6A;
    case AuroraVerdict::high: return 0x00E676;
  }
  return std::nullopt;
}

}  // namespace orvane::weather
