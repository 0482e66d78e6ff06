#pragma once

#include <QFont>
#include <optional>

namespace orvane::common::inline l10n {

// The body text size of the current theme in logical pixels; text sizes across
// the application are multiples of it (0.72, 0.85, 1.15 × size).
struct BaseFontSize {
  double size = 14;
};

// The theme's medium body text size, 14 when the theme sets none; no text
// scale applied (text views apply it when they draw).
BaseFontSize baseFontSizeOf(std::optional<double> themeBodyFontSize);

// A size in logical pixels after the user's text scale (a factor, 1 = as designed).
double scaleTextSize(double textScale, double size);

// The body size after the user's text scale, for code that measures or paints
// text itself.
BaseFontSize resolveScaledBodyFontSize(std::optional<double> themeBodyFontSize, double textScale);

// The height in logical pixels of one line of emphasised text (1.15 × base,
// after the text scale) in the given default font: the laid-out height of the
// sample "8Ag永" (digit, capital, descender, CJK) × 1.04, so that the tallest
// glyphs of any script fit.
double emphasisLineHeight(const QFont& defaultFont, BaseFontSize base, double textScale);

// The same height of one line at `fontSize` (logical pixels, before the text
// scale) in the given default font.
double textLineHeight(const QFont& defaultFont, double fontSize, double textScale);

}  // namespace orvane::common::l10n
