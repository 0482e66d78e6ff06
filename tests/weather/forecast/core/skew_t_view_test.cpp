#include "weather/forecast/core/skew_t_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map/surface/core/scale_length.h"

namespace orvane::weather {
namespace {

using common::PlanePoint;

std::vector<SoundingLevel> column() {
  return {{1000, 100, 20}, {925, 780, 15}, {850, 1500, 10}, {700, 3100, 0},
          {500, 5700, -18}, {300, 9300, -42}, {200, 11800, -55}, {100, 16200, -60}};
}

SkewTView viewOf(bool skew, ViewMatrix matrix = {}) {
  return SkewTView(SoundingPlotScale({0, 18, 360, 382}, column(), skew), matrix);
}

TEST(NiceStep, RoundsUpToOneTwoFiveOrTen) {
  const struct {
    double x, step;
  } cases[] = {{0.7, 1}, {1, 1}, {1.01, 2}, {2, 2}, {2.2, 5}, {5, 5}, {5.5, 10}, {37, 50}, {120, 200},
               {0, 1}, {-3, 1}, {NAN, 1}, {INFINITY, 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(map::niceStep(c.x), c.step) << c.x;
}

TEST(ViewMatrix, InverseUndoesTheZoom) {
  const ViewMatrix zoom{2, 0, 0, 2, -100, -40};
  const PlanePoint p = zoom.inverted().map(zoom.map({30, 50}));
  EXPECT_NEAR(p.x, 30, 1e-12);
  EXPECT_NEAR(p.y, 50, 1e-12);
  EXPECT_DOUBLE_EQ(zoom.maxScale(), 2);
  EXPECT_TRUE(ViewMatrix{}.isIdentity());
  EXPECT_FALSE(zoom.isIdentity());
}

TEST(SkewTView, ScreenMappingFollowsTheZoom) {
  const ViewMatrix zoom{2, 0, 0, 2, -180, -200};
  const SkewTView plain = viewOf(true);
  const SkewTView zoomed = viewOf(true, zoom);
  const SoundingLevel level = column()[3];
  EXPECT_DOUBLE_EQ(zoomed.levelScreenY(level), 2 * plain.levelScreenY(level) - 200);
  const double y = zoomed.levelScreenY(level);
  EXPECT_NEAR(zoomed.levelAtScreenY(y)->pressure, 700, 1e-6);
  // A temperature drawn at a screen point reads back at that point.
  const double x = zoomed.temperatureScreenX(-7, y);
  EXPECT_NEAR(zoomed.temperatureAtScreenPoint({x, y}), -7, 1e-9);
}

TEST(SkewTView, MarkerPoints) {
  const SkewTView view = viewOf(true);
  const auto point = view.markerPoint(850);
  ASSERT_TRUE(point);
  EXPECT_DOUBLE_EQ(point->y, view.levelScreenY(column()[2]));
  EXPECT_DOUBLE_EQ(point->x, view.temperatureScreenX(10, point->y));
  EXPECT_FALSE(view.markerPoint(std::nullopt));
  EXPECT_FALSE(view.markerPoint(1050));  // outside the column
  // Zoomed so that 850 hPa lies below the plot and 200 hPa above it: neither is drawn.
  const SkewTView zoomed = viewOf(true, {4, 0, 0, 4, 0, -1000});
  EXPECT_FALSE(zoomed.markerPoint(850));
  EXPECT_FALSE(zoomed.markerPoint(200));
  EXPECT_TRUE(zoomed.markerPoint(500));
}

TEST(SkewTView, AxisLabelLevels) {
  // Skew-T: the two edges and nice pressure steps, at least 26 px apart, from the top down.
  const SkewTView skew = viewOf(true);
  const auto labels = skew.axisLabelLevels(26, false);
  ASSERT_GE(labels.size(), 3u);
  EXPECT_DOUBLE_EQ(labels.front().pressure, 100);
  EXPECT_DOUBLE_EQ(labels.back().pressure, 1000);
  for (std::size_t i = 1; i < labels.size(); ++i) {
    EXPECT_GE(skew.levelScreenY(labels[i]) - skew.levelScreenY(labels[i - 1]), 26) << i;
  }
  for (std::size_t i = 1; i + 1 < labels.size(); ++i) {
    EXPECT_NEAR(labels[i].pressure, 100 * std::round(labels[i].pressure / 100), 1e-6) << labels[i].pressure;
    // An intermediate level never sits closer than the spacing above the bottom one.
    EXPECT_LE(skew.levelScreenY(labels[i]), skew.levelScreenY(labels.back()) - 26);
  }
  // Height mode with US units: steps of nice feet, looked up in metres.
  const SkewTView height = viewOf(false);
  const auto feet = height.axisLabelLevels(26, true);
  ASSERT_GE(feet.size(), 3u);
  for (std::size_t i = 1; i + 1 < feet.size(); ++i) {
    const double ft = feet[i].height * 3.28084;
    EXPECT_NEAR(ft, 5000 * std::round(ft / 5000), 1e-6) << ft;
  }
  // The top and bottom edges at the same axis value: only the top level.
  const SkewTView flat(SoundingPlotScale({0, 0, 100, 100}, {{1000, 100, 20}, {1000, 100, 20}}, true), {});
  EXPECT_EQ(flat.axisLabelLevels(26, false).size(), 1u);
}

TEST(MarkerLabels, OverlapIsStrict) {
  const std::vector<LabelRect> placed{{0, 0, 10, 10}};
  // Grown by 3 the candidate at (13, 0) touches the placed box's right edge: no overlap.
  EXPECT_FALSE(overlapsPlacedLabel(placed, {13, 0}, 5, 5));
  EXPECT_TRUE(overlapsPlacedLabel(placed, {12.9, 0}, 5, 5));
  EXPECT_FALSE(overlapsPlacedLabel({}, {0, 0}, 5, 5));
}

TEST(MarkerLabels, MoveUpThenBelowThenStay) {
  const map::PlotRect plot{0, 0, 300, 300};
  std::vector<LabelRect> placed;
  // Alone: 4 px above its line, centred, no leader.
  const auto first = placeMarkerLabel(placed, plot, {50, 200}, 40, 12);
  EXPECT_DOUBLE_EQ(first.label.x, 130);
  EXPECT_DOUBLE_EQ(first.label.y, 184);
  EXPECT_FALSE(first.leader);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed[0].y, 181);  // kept grown by 3
  // A second marker at nearly the same level moves up by h + 7, with a leader to its bottom edge.
  const auto second = placeMarkerLabel(placed, plot, {60, 201}, 40, 12);
  EXPECT_DOUBLE_EQ(second.label.y, 185 - 19);
  ASSERT_TRUE(second.leader);
  EXPECT_DOUBLE_EQ(second.leader->first, 201);
  EXPECT_DOUBLE_EQ(second.leader->second, 166 + 12);
  // Near the top no room above: below the line, the leader to the label's top edge.
  std::vector<LabelRect> top;
  placeMarkerLabel(top, plot, {0, 20}, 40, 12);
  const auto below = placeMarkerLabel(top, plot, {0, 21}, 40, 12);
  EXPECT_DOUBLE_EQ(below.label.y, 26);
  ASSERT_TRUE(below.leader);
  EXPECT_DOUBLE_EQ(below.leader->second, 26);
  // A plot too low for either: the label stays at the last place above, overlapping.
  const map::PlotRect low{0, 0, 300, 30};
  std::vector<LabelRect> crowded;
  placeMarkerLabel(crowded, low, {0, 20}, 40, 12);
  const auto stuck = placeMarkerLabel(crowded, low, {0, 20}, 40, 12);
  EXPECT_DOUBLE_EQ(stuck.label.y, 4);
  EXPECT_TRUE(overlapsPlacedLabel({crowded[0]}, {stuck.label.x, stuck.label.y}, 40, 12));
}

TEST(MarkerLabels, DashesAcrossThePlot) {
  const auto dashes = markerLineDashes(0, 25);
  ASSERT_EQ(dashes.size(), 3u);
  EXPECT_EQ(dashes[1], (std::pair<double, double>{10, 16}));
  EXPECT_EQ(dashes[2], (std::pair<double, double>{20, 25}));
}

}  // namespace
}  // namespace orvane::weather
