/*
 * Works out the colours of a day row card from the palette and an optional tint, with plain
 * functions on 0xAARRGGBB values. dayRowCardColours is where they meet: it blends the tint into
 * the surface, then measures contrast against that finished background to pick the ink. Channels
 * are computed as doubles and rounded to bytes when a colour is packed, so each blending step
 * rounds once.
 */
#include "planning/sky_events/calendar_views/core/day_row_card_style.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvane::planning {

namespace {
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr double kMinInkContrast = 4.5;
constexpr double kHighlightFadeMs = 600'000.0;

double channel(std::uint32_t argb, int shift) { return static_cast<double>((argb >> shift) & 0xFFu); }

// Undoes the sRGB transfer curve, since luminance is a weighted sum of linear light and not of the
// stored bytes.
double linearised(double byte) {
  const double c = byte / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint32_t pack(double a, double r, double g, double b) {
  const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

// Replaces the alpha instead of multiplying it, so a tint's own transparency is dropped. Opacity
// 0.28 becomes round(71.4) = 71. The value is not clamped and must lie within 0 and 1.
std::uint32_t withOpacity(std::uint32_t argb, double opacity) {
  return (argb & 0x00FFFFFFu) | (static_cast<std::uint32_t>(std::lround(opacity * 255.0)) << 24);
}
}  // namespace

double cardRelativeLuminance(std::uint32_t argb) {
  return 0.2126 * linearised(channel(argb, 16)) + 0.7152 * linearised(channel(argb, 8)) +
         0.0722 * linearised(channel(argb, 0));
}

double cardContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = cardRelativeLuminance(a);
  const double lb = cardRelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t cardLayOver(std::uint32_t top, std::uint32_t bottom) {
  const double ta = channel(top, 24) / 255.0;
  const double ba = channel(bottom, 24) / 255.0;
  const double outA = ta + ba * (1.0 - ta);
  // Two fully transparent colours have no colour to mix, and mix would divide by zero.
  if (outA <= 0.0) return 0;
  // Channels are not premultiplied, so each is weighted by its alpha and divided by the joint
  // alpha. White at alpha 71 over opaque black gives 71 per channel.
  const auto mix = [&](int shift) { return (channel(top, shift) * ta + channel(bottom, shift) * ba * (1.0 - ta)) / outA; };
  return pack(outA * 255.0, mix(16), mix(8), mix(0));
}

std::uint32_t cardLerp(std::uint32_t a, std::uint32_t b, double t) {
  const auto at = [&](int shift) { return channel(a, shift) + (channel(b, shift) - channel(a, shift)) * t; };
  return pack(at(24), at(16), at(8), at(0));
}

DayRowCardColours dayRowCardColours(std::uint32_t surface, std::uint32_t text, std::uint32_t dimText,
                                    std::optional<std::uint32_t> tint) {
  // An untinted card takes the palette as it is, without a contrast check.
  if (!tint) return {surface, dimText, text};
  DayRowCardColours colours;
  colours.background = cardLayOver(withOpacity(*tint, 0.28), surface);
  // The lerp also moves the alpha, from an opaque text's 255 towards 199, which gives 248 at 12 %;
  // laying the result over an opaque surface makes it opaque again.
  colours.subtitle = cardLayOver(cardLerp(text, withOpacity(*tint, 0.78), 0.12), surface);
  if (cardContrastRatio(text, colours.background) >= kMinInkContrast) {
    colours.ink = text;
  } else {
    colours.ink = cardContrastRatio(kBlack, colours.background) >= cardContrastRatio(kWhite, colours.background) ? kBlack
                                                                                                                   : kWhite;
  }
  return colours;
}

double highlightStrength(std::int64_t rowMs, std::int64_t highlightMs) {
  // A row 150,000 ms before or after the highlight has g = 0.25 and strength 0.75; the cap at 1
  // keeps distant rows at 0 instead of below it.
  const double g = std::min(1.0, static_cast<double>(std::llabs(rowMs - highlightMs)) / kHighlightFadeMs);
  return 1.0 - g;
}

}  // namespace orvane::planning
