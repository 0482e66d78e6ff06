#include "planning/ephemeris/core/fitted_text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::planning {
namespace {

TEST(TileFoldFactor, FullUpToLevelOneAndGoneFromLevelTwo) {
  const struct {
    double level, factor;
  } cases[] = {{0, 1}, {0.5, 1}, {1, 1}, {1.5, 0.5}, {2, 0}, {3.5, 0}, {4, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(tileFoldFactor(c.level), c.factor) << c.level;
}

// A text whose width grows in proportion to its font size.
auto proportional(double widthAtOne) {
  return [widthAtOne](double size) { return widthAtOne * size; };
}

TEST(FitOneLineSize, KeepsFittingTextShrinksSlightlyWideTextAndGivesUpBelowTheFloor) {
  EXPECT_EQ(fitOneLineSize(20, 100, proportional(4)), 20.0);  // 80 wide
  // 10 % too wide: shrunk, not below 82 %, and the result fits.
  const auto shrunk = fitOneLineSize(20, 100, proportional(5.5));
  ASSERT_TRUE(shrunk);
  EXPECT_LT(*shrunk, 20);
  EXPECT_GE(*shrunk, 0.82 * 20);
  EXPECT_LE(5.5 * *shrunk, 100);
  EXPECT_NEAR(5.5 * *shrunk, 100, 0.1);
  // Far too wide even at 82 %.
  EXPECT_FALSE(fitOneLineSize(20, 100, proportional(10)));
}

TEST(FitTwoLineSize, FindsTheLargestSizeWhoseSampleFits) {
  EXPECT_EQ(fitTwoLineSize(20, INFINITY, proportional(3)), 20);
  const double size = fitTwoLineSize(20, 30, proportional(3));  // 3·s <= 30
  EXPECT_LE(3 * size, 30);
  EXPECT_NEAR(size, 10, 0.01);
  EXPECT_EQ(fitTwoLineSize(20, 0.0, proportional(3)), 0);
}

TEST(SqueezeWidth, SqueezesToAtMostEightyPercent) {
  EXPECT_EQ(squeezeWidth(100, [](double w) { return w >= 90; }), 100);
  const double needed = squeezeWidth(100, [](double w) { return w >= 110; });
  EXPECT_GE(needed, 110);
  EXPECT_NEAR(needed, 110, 0.05);
  EXPECT_EQ(squeezeWidth(100, [](double w) { return w >= 200; }), 125);
}

std::vector<std::u32string> chars(const std::u32string& text) {
  std::vector<std::u32string> out;
  for (char32_t c : text) out.emplace_back(1, c);
  return out;
}

// Every character 10 wide.
double monospace(const std::u32string& line) { return 10.0 * static_cast<double>(line.size()); }

TEST(BreakTwoLines, BalancesIdeographsAndRespectsPunctuationRules) {
  const struct {
    std::u32string text;
    double width;
    std::optional<std::pair<std::u32string, std::u32string>> expected;
  } cases[] = {
      {U"天文观测摄影计划", 60, std::make_pair(U"天文观测", U"摄影计划")},
      // Fits on one line, a single character, or no ideograph: unchanged.
      {U"天文观测", 60, std::nullopt},
      {U"天", 5, std::nullopt},
      {U"Milky Way core", 60, std::nullopt},
      {U"天文\n观测", 10, std::nullopt},
      // Never right after an opening bracket.
      {U"天文（观测摄", 50, std::make_pair(U"天文", U"（观测摄")},
      // A line never begins with "。".
      {U"天文观。测摄影", 50, std::make_pair(U"天文观。", U"测摄影")},
      // A Latin word is never broken; the break falls at the space or between ideographs.
      {U"Moon 月出时间", 70, std::make_pair(U"Moon", U"月出时间")},
  };
  for (const auto& c : cases) {
    const auto broken = breakTwoLines(chars(c.text), c.width, monospace);
    EXPECT_EQ(broken, c.expected);
  }
}

TEST(BreakTwoLines, SkipsBreaksWhoseWiderLineExceedsTheSqueeze) {
  // Ten ideographs in a box of 30: each half is 50 wide, more than 30/0.8.
  EXPECT_FALSE(breakTwoLines(chars(U"一二三四五六七八九十"), 30, monospace));
}

TEST(Ideographs, RangesAndSpaces) {
  EXPECT_TRUE(isIdeograph(U'永'));
  EXPECT_TRUE(isIdeograph(0x3400));
  EXPECT_TRUE(isIdeograph(0xFA00));
  EXPECT_FALSE(isIdeograph(U'あ'));
  EXPECT_FALSE(isIdeograph(U'A'));
  EXPECT_TRUE(isTrimmedSpace(0x3000));
  EXPECT_TRUE(isTrimmedSpace(U'\t'));
  EXPECT_FALSE(isTrimmedSpace(U'x'));
}

}  // namespace
}  // namespace orvane::planning
