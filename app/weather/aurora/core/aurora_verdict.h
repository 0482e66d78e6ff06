#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane::weather {

// How likely visible aurora is, by the chance in percent.
enum class AuroraVerdict {
  unlikely,  // below 10
  possible,  // 10 to 29
  likely,    // 30 to 59
  high,      // 60 and more
};

AuroraVerdict auroraVerdictOf(int chance);

// The message key of the verdict's text ("aurora_verdict_possible").
std::string_view auroraVerdictMessageKey(AuroraVerdict verdict);

// The verdict's colour as 0xRRGGBB; none for `unlikely`, which is drawn in
// the palette's dimText.
std::optional<std::uint32_t> auroraVerdictRgb(AuroraVerdict verdict);

}  // namespace orvane::weather
