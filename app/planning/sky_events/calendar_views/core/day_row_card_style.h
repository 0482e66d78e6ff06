#pragma once

#include <cstdint>
#include <optional>

namespace orvane::planning {

// Colours of a day row card, 0xAARRGGBB, computed from the palette and the
// row's tint (the Sun's or the Moon's colour, or none).
struct DayRowCardColours {
  std::uint32_t background = 0;
  std::uint32_t subtitle = 0;
  // Title and icon ink: the palette's text colour, or on a tinted card black
  // or white where the text colour is too faint against the tint.
  std::uint32_t ink = 0;
};

// Relative luminance of an sRGB colour (alpha ignored), 0..1.
double cardRelativeLuminance(std::uint32_t argb);
// Contrast ratio of two opaque colours, (L1 + 0.05) / (L2 + 0.05) lighter over darker.
double cardContrastRatio(std::uint32_t a, std::uint32_t b);
// `top` (with its own alpha) laid over `bottom`; the result is opaque when `bottom` is.
std::uint32_t cardLayOver(std::uint32_t top, std::uint32_t bottom);
// The colour a fraction t of the way from a to b, per channel including alpha.
std::uint32_t cardLerp(std::uint32_t a, std::uint32_t b, double t);

// The background: the surface, or the tint at 28 % laid over it. The subtitle:
// the dimmed text colour, or 12 % from the text colour towards the tint at
// 78 %, laid over the surface. Ink on a tinted card: the text colour when it
// reaches 4.5 : 1 against the background, else black or white, whichever
// contrasts more (black on a tie).
DayRowCardColours dayRowCardColours(std::uint32_t surface, std::uint32_t text, std::uint32_t dimText,
                                    std::optional<std::uint32_t> tint);

// How strongly a card is highlighted: 1 at the highlight time, falling
// linearly to 0 at ten minutes (600,000 ms) away and beyond.
double highlightStrength(std::int64_t rowMs, std::int64_t highlightMs);

}  // namespace orvane::planning
