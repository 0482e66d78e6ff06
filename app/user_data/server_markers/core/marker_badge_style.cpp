/*
 * Picks the colours of a marker badge and builds its cache key from the icon id, the pixel ratio
 * and the drawing options. Highlighting swaps the two areas: the inside takes the category colour,
 * which the icon otherwise has, and the icon turns white unless the marker is inactive.
 */
#include "user_data/server_markers/core/marker_badge_style.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace orvane::user_data {
namespace {

// Indexed by icon id, so the 13 entries have to stay in step with the range 0 to 12 tested in
// markerCategoryColour().
constexpr std::array<std::uint32_t, 13> kGeneralColours = {
    0xFFE8421Fu, 0xFFFF9800u, 0xFFFFFF00u, 0xFF009245u, 0xFF00B7EBu, 0xFF0071BCu, 0xFFA020F0u,
    0xFFFFC0CBu, 0xFFFFD700u, 0xFFC0C0C0u, 0xFF964B00u, 0xFFFF00FFu, 0xFF808000u,
};
constexpr std::uint32_t kGrey = 0xFF666666u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// White at alpha 0.6: round(0.6 * 255) = 153.
constexpr std::uint32_t kWhiteFaded = 0x99FFFFFFu;
constexpr std::uint32_t kInactiveRed = 0xFFDD2222u;

std::string twoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

const char* flag(bool on) { return on ? "true" : "false"; }

}  // namespace

std::uint32_t markerCategoryColour(int iconId) {
  if (iconId >= 0 && iconId <= 12) return kGeneralColours[static_cast<std::size_t>(iconId)];
  if (iconId >= 13 && iconId <= 99) return kGrey;
  if (iconId >= 100 && iconId <= 199) return 0xFF0071BCu;
  // Tested before the wider range below, which also contains 216 to 220: 216 is orange, 215
  // magenta.
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return 0xFFFF9800u;
  if (iconId >= 202 && iconId <= 299) return 0xFFC2185Bu;
  if (iconId >= 300 && iconId <= 399) return 0xFF00B7EBu;
  if (iconId >= 400 && iconId <= 499) return 0xFF009245u;
  return kGrey;
}

// Two ratios that round to the same two decimals share a key: 1.999 and 2.0 both give 2.00.
std::string markerBadgeKey(int iconId, double pixelRatio, const MarkerBadgeOptions& options) {
  return std::to_string(iconId) + ":" + twoDecimals(pixelRatio) + ":" + flag(options.highlighted) + ":" +
         flag(options.hasModel) + ":" + flag(options.active) + ":" + twoDecimals(options.opacity);
}

std::uint32_t markerBadgeInnerColour(int iconId, const MarkerBadgeOptions& options) {
  if (options.highlighted) return markerCategoryColour(iconId);
  return options.hasModel ? kWhiteFaded : kWhite;
}

std::uint32_t markerBadgeIconTint(int iconId, const MarkerBadgeOptions& options) {
  // Goes before the highlight, so an inactive marker shows red either way.
  if (!options.active) return kInactiveRed;
  if (options.highlighted) return kWhite;
  return markerCategoryColour(iconId);
}

}  // namespace orvane::user_data
