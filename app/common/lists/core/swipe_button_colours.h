#pragma once

#include <cstdint>

namespace orvane::common::inline lists {

// The ink and panel of one swipe button, ARGB.
struct SwipeButtonColours {
  std::uint32_t ink = 0;
  std::uint32_t panel = 0;
};

// The panel is `base` at 14 % over `background`. The ink starts as `base`
// and, while its WCAG contrast against the panel is below 4.5, moves 20 % of
// the way towards `text`, at most ten times; after the tenth step it is kept
// even when still short of 4.5.
SwipeButtonColours swipeButtonColours(std::uint32_t base, std::uint32_t background, std::uint32_t text);

// The WCAG 2 contrast ratio of two colours, (Lmax + 0.05) / (Lmin + 0.05), 1 to 21.
double contrastRatio(std::uint32_t a, std::uint32_t b);

}  // namespace orvane::common::lists
