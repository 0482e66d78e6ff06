/*
 * Derives the two colours of a swipe button: the panel is mixed first and stays fixed, then the
 * ink is blended towards the text colour until contrastRatio finds it legible on that panel.
 */
#include "common/lists/core/swipe_button_colours.h"

#include <algorithm>

#include "common/sky/core/bortle_class.h"
#include "common/sky/core/lerp_color_linear.h"

namespace orvane::common::inline lists {
namespace {

constexpr double kPanelTint = 0.14;
constexpr double kLegibleContrast = 4.5;
constexpr double kInkStep = 0.2;
constexpr int kMaxInkSteps = 10;

}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = sky::relativeLuminance(a);
  const double lb = sky::relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SwipeButtonColours swipeButtonColours(std::uint32_t base, std::uint32_t background, std::uint32_t text) {
  SwipeButtonColours colours{base, sky::lerpColorLinear(background, base, kPanelTint) | 0xFF000000u};
  for (int step = 0; step < kMaxInkSteps && contrastRatio(colours.ink, colours.panel) < kLegibleContrast; ++step) {
    // Each step covers a fifth of the way still left, so after ten steps about 89 % (1 - 0.8^10)
    // is covered.
    colours.ink = sky::lerpColorLinear(colours.ink, text, kInkStep);
  }
  return colours;
}

}  // namespace orvane::common::lists
