#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane::planning {

// How a tile's value is fitted into its box: one line when it fits at
// 82 % of its size or more, else two lines at the largest size whose sample
// fits the height, and in both cases a horizontal squeeze to at most 80 % of
// its natural width before the end is cut. The measurements come from the
// caller's text layout, so the rules hold for any font.

// How many halvings every fitting search makes.
inline constexpr int kFitSteps = 12;
// The smallest share of the font size a one-line fit may shrink to.
inline constexpr double kOneLineMinScale = 0.82;
// The narrowest a text is squeezed horizontally.
inline constexpr double kMaxSqueeze = 0.8;

// The panel level's fold factor of the tile rows and tab headers: 1 up to
// level 1, 0 from level 2 on.
double tileFoldFactor(double level);

// The font size at which `widthAt(size)` fits `maxWidth` on one line: `size`
// itself when it fits; none when even 82 % of it is too wide; else the result
// of the bisection over [0.82·size, size].
std::optional<double> fitOneLineSize(double size, double maxWidth, const std::function<double(double)>& widthAt);

// The largest font size in [0, size] at which a two-line sample
// (`sampleHeightAt(size)`) is not higher than `maxHeight`; `size` when the
// height is unbounded.
double fitTwoLineSize(double size, double maxHeight, const std::function<double(double)>& sampleHeightAt);

// The width to lay a text out at before it is scaled back to `maxWidth`:
// `maxWidth` when `fitsAt(maxWidth)`; else the narrowest width in
// [maxWidth, maxWidth/0.8] at which it fits, or maxWidth/0.8 when it never does.
double squeezeWidth(double maxWidth, const std::function<bool(double)>& fitsAt);

// Ideographs: U+3400–U+4DBF, U+4E00–U+9FFF, U+F900–U+FAFF.
bool isIdeograph(char32_t c);
// The white space that is trimmed from the ends of the broken lines.
bool isTrimmedSpace(char32_t c);

// The balanced break of a Chinese or Japanese text into two lines.
// `characters` are the user-perceived characters of the text, `widthOf`
// measures one line, `maxWidth` is the box width. Answers the two lines, or
// none when the text stays as it is (it holds a line break or no ideograph,
// is shorter than two characters, fits on one line, or no break qualifies).
std::optional<std::pair<std::u32string, std::u32string>> breakTwoLines(
    const std::vector<std::u32string>& characters, double maxWidth,
    const std::function<double(const std::u32string&)>& widthOf);

}  // namespace orvane::planning
