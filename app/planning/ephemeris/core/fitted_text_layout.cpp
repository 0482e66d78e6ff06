/*
 * Finds font sizes, layout widths and line breaks by calling measuring functions that the caller
 * supplies. The three searches halve an interval a fixed number of times and return the end that
 * counts as fitting, so they assume that a larger font never measures smaller and that a wider box
 * never fits less. The line break instead tries the positions one by one and keeps the most even
 * pair of lines. Nothing is cached, so the cost of a call is mostly that of its measurements.
 */
#include "planning/ephemeris/core/fitted_text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvane::planning {

// Level 1.25 gives 0.75.
double tileFoldFactor(double level) { return 1.0 - std::clamp(level - 1.0, 0.0, 1.0); }

std::optional<double> fitOneLineSize(double size, double maxWidth, const std::function<double(double)>& widthAt) {
  if (widthAt(size) <= maxWidth) return size;
  double low = kOneLineMinScale * size;
  // Past this test the lower end is known to fit and the upper end is known not to, which each
  // halving preserves.
  if (widthAt(low) > maxWidth) return std::nullopt;
  double high = size;
  for (int step = 0; step < kFitSteps; ++step) {
    const double middle = (low + high) / 2;
    if (widthAt(middle) > maxWidth) {
      high = middle;
    } else {
      low = middle;
    }
  }
  // The lower end was measured to fit. For a size of 20 the interval of 3.6 has shrunk below 0.001
  // by now.
  return low;
}

double fitTwoLineSize(double size, double maxHeight, const std::function<double(double)>& sampleHeightAt) {
  if (!std::isfinite(maxHeight)) return size;
  // Size 0 is taken to fit without being measured, and it is the answer when no tried size fits.
  double low = 0;
  double high = size;
  for (int step = 0; step < kFitSteps; ++step) {
    const double middle = (low + high) / 2;
    if (sampleHeightAt(middle) > maxHeight) {
      high = middle;
    } else {
      low = middle;
    }
  }
  // Even when the full size would fit, the result stays one 4096th below it: 20 gives about
  // 19.995.
  return low;
}

double squeezeWidth(double maxWidth, const std::function<bool(double)>& fitsAt) {
  if (fitsAt(maxWidth)) return maxWidth;
  const double widest = maxWidth / kMaxSqueeze;
  // The result does not tell this case from a fit, so a caller that must know has to measure
  // again.
  if (!fitsAt(widest)) return widest;
  double low = maxWidth;
  double high = widest;
  for (int step = 0; step < kFitSteps; ++step) {
    const double middle = (low + high) / 2;
    if (fitsAt(middle)) {
      high = middle;
    } else {
      low = middle;
    }
  }
  // Here the upper end is the one that fits, the reverse of the font searches.
  return high;
}

bool isIdeograph(char32_t c) {
  // Kana lie outside these ranges, so two neighbouring kana offer no break in breakTwoLines.
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool isTrimmedSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000 || c == 0xFEFF;
}

namespace {

bool holdsIdeograph(const std::u32string& character) {
  return std::any_of(character.begin(), character.end(), isIdeograph);
}

bool isBlank(const std::u32string& character) { return std::all_of(character.begin(), character.end(), isTrimmedSpace); }

std::u32string trimmedEnd(std::u32string text) {
  while (!text.empty() && isTrimmedSpace(text.back())) text.pop_back();
  return text;
}

std::u32string trimmedStart(const std::u32string& text) {
  std::size_t first = 0;
  while (first < text.size() && isTrimmedSpace(text[first])) ++first;
  return text.substr(first);
}

constexpr std::u32string_view kOpeningBrackets = U"（【《「『〈([{";
constexpr std::u32string_view kLeadingForbidden = U"，。、！？；：）】》」』〉…,.!?;:%°)]}";

}  // namespace

std::optional<std::pair<std::u32string, std::u32string>> breakTwoLines(
    const std::vector<std::u32string>& characters, double maxWidth,
    const std::function<double(const std::u32string&)>& widthOf) {
  const int n = static_cast<int>(characters.size());
  if (n < 2) return std::nullopt;
  std::u32string whole;
  bool ideograph = false;
  for (const std::u32string& character : characters) {
    if (character.find_first_of(U"\n\r\u2028") != std::u32string::npos) return std::nullopt;
    ideograph = ideograph || holdsIdeograph(character);
    whole += character;
  }
  // The ideograph test comes first, so other texts are not measured at all.
  if (!ideograph || widthOf(whole) <= maxWidth) return std::nullopt;

  const double widest = maxWidth / kMaxSqueeze;
  const int middle = (n + 1) / 2;
  double bestDifference = std::numeric_limits<double>::infinity();
  // Larger than any distance from the middle that can occur.
  int bestDistance = n;
  std::optional<std::pair<std::u32string, std::u32string>> best;
  for (int j = 1; j < n; ++j) {
    const std::u32string& before = characters[j - 1];
    const std::u32string& after = characters[j];
    // Latin words and numbers break only at a space.
    if (!holdsIdeograph(before) && !holdsIdeograph(after) && !isBlank(before) && !isBlank(after)) continue;
    std::u32string first;
    std::u32string second;
    for (int i = 0; i < j; ++i) first += characters[i];
    for (int i = j; i < n; ++i) second += characters[i];
    // Trimmed before measuring, so that a space at the break adds no width to either line.
    first = trimmedEnd(std::move(first));
    second = trimmedStart(second);
    if (first.empty() || second.empty()) continue;
    if (kOpeningBrackets.find(first.back()) != std::u32string_view::npos) continue;
    if (kLeadingForbidden.find(second.front()) != std::u32string_view::npos) continue;
    const double w1 = widthOf(first);
    const double w2 = widthOf(second);
    // Each line may be up to a quarter wider than the box, as it can still be squeezed to 80 %.
    if (std::max(w1, w2) > widest) continue;
    const double difference = std::abs(w1 - w2);
    const int distance = std::abs(j - middle);
    // Differences within 0.01 count as equal, and then the break nearer the middle wins. The first
    // candidate beats the infinite start value.
    if (difference < bestDifference - 0.01 || (std::abs(difference - bestDifference) <= 0.01 && distance < bestDistance)) {
      bestDifference = difference;
      bestDistance = distance;
      best = std::make_pair(std::move(first), std::move(second));
    }
  }
  return best;
}

}  // namespace orvane::planning
