/*
 * Turns forecast numbers into the levels, colours, keys and texts of calendar badges, without
 * keeping any state. Cloud levels run from 0 to 3, higher meaning clearer, and the colour and key
 * lookups treat other levels as 0.
 */
#include "weather/calendar_badges/core/calendar_badge_rules.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::weather {

int cloudLevel(double cloudCover) {
  // A cover that is not a number fails every comparison and counts as overcast.
  if (cloudCover < 20) return 3;
  // The bounds are exclusive: a cover of exactly 20 gives 2 and 45 gives 1.
  if (cloudCover < 45) return 2;
  if (cloudCover < 75) return 1;
  return 0;
}

std::uint32_t cloudLevelColour(int level) {
  switch (level) {
    case 3: return 0xFF4F9DFFu;
    case 2: return 0xFF7FB3E0u;
    case 1: return 0xFFAAB4C0u;
    default: return 0xFF6B7280u;
  }
}

std::string_view cloudCategoryKey(int level) {
  switch (level) {
    case 3: return "text_clear";
    case 2: return "text_partly_cloudy";
    case 1: return "text_cloudy";
    default: return "text_overcast";
  }
}

// Replaces only codes 45 and 48, and only when the cover is known.
int shownWeatherCode(int weatherCode, std::optional<double> cloudCover) {
  if ((weatherCode != 45 && weatherCode != 48) || !cloudCover) return weatherCode;
  if (*cloudCover < 20) return 0;
  if (*cloudCover < 60) return 2;
  return 3;
}

// Rounds before choosing the decimals, so 4.96 gives "5" and 4.33 gives "4.3".
std::string formatKpValue(double kp) {
  const double rounded = std::round(kp * 10) / 10;
  return base::fixedTextTiesAway(rounded, rounded == std::floor(rounded) ? 0 : 1);
}

// Missing samples are skipped; with none present the result is empty.
std::optional<double> maxKpSample(const std::vector<std::optional<double>>& samples) {
  std::optional<double> strongest;
  for (const auto& sample : samples) {
    if (sample && (!strongest || *sample > *strongest)) strongest = sample;
  }
  return strongest;
}

// Thresholds are inclusive: 60 minutes against 30, 60 and 120 lights the first two.
std::array<bool, 3> litIndicators(int minutes, const std::array<int, 3>& thresholds) {
  return {minutes >= thresholds[0], minutes >= thresholds[1], minutes >= thresholds[2]};
}

}  // namespace orvane::weather
