#include "common/widgets/painters/core/labelled_path_glyph.h"

#include <gtest/gtest.h>

namespace orvane::common {
namespace {

// A 200 × 100 canvas; its inner rectangle is [9, 191) × [9, 91).
constexpr double kW = 200;
constexpr double kH = 100;

TEST(LabelledPathGlyphTest, GlyphGoesBeyondTheEndOrBeforeTheStartOrIsClampedInside) {
  const struct {
    const char* what;
    std::vector<std::vector<PlanePoint>> lines;
    std::optional<PlanePoint> at;
  } cases[] = {
      {"11 px beyond the end, heading right", {{{20, 50}, {100, 50}}}, PlanePoint{111, 50}},
      {"heading down", {{{50, 10}, {50, 40}}}, PlanePoint{50, 51}},
      // The end 5 px from the right edge: its candidate (206) is outside, so before the start.
      {"before the start when the end has no room", {{{120, 50}, {195, 50}}}, PlanePoint{109, 50}},
      // Neither end has room: the end candidate clamped 9 px inside the edge.
      {"clamped when neither has room", {{{2, 50}, {195, 50}}}, PlanePoint{191, 50}},
      {"coincident last points count as heading right", {{{20, 50}, {60, 50}, {60, 50}}}, PlanePoint{71, 50}},
      {"no polyline with two points inside", {{{-5, 50}, {50, 50}}, {{250, 10}, {300, 10}}}, std::nullopt},
      {"empty group", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<PlanePoint> at = labelledPathGlyphPosition(c.lines, kW, kH);
    ASSERT_EQ(at.has_value(), c.at.has_value()) << c.what;
    if (!at) continue;
    EXPECT_NEAR(at->x, c.at->x, 1e-9) << c.what;
    EXPECT_NEAR(at->y, c.at->y, 1e-9) << c.what;
  }
}

TEST(LabelledPathGlyphTest, TheLongestInsideRunCarriesTheGlyphAndTheFirstWinsATie) {
  // Leaves the canvas and comes back: its inside points form one run from
  // (10, 20) to (150, 20), longer than the second line's 100 px.
  const std::vector<std::vector<PlanePoint>> lines{
      {{20, 80}, {120, 80}},
      {{10, 20}, {60, 20}, {60, -40}, {100, -40}, {100, 20}, {150, 20}},
  };
  const auto at = labelledPathGlyphPosition(lines, kW, kH);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, (PlanePoint{161, 20}));
  // Two identical lines: the first carries the glyph (same place either way,
  // but a third, equal-length line elsewhere does not win).
  const std::vector<std::vector<PlanePoint>> tie{{{20, 30}, {60, 30}}, {{20, 70}, {60, 70}}};
  EXPECT_EQ(*labelledPathGlyphPosition(tie, kW, kH), (PlanePoint{71, 30}));
}

}  // namespace
}  // namespace orvane::common
