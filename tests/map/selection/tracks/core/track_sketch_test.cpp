/*
 * Checks the edits of a hand-drawn track. Each edit takes a sketch and returns a changed one, or
 * nothing when it does not apply, so the tests chain edits by unwrapping the result and feeding it
 * to the next. The selected index must stay within the points or be empty after each change. The
 * last test covers the icon keys and the layout of the button grid.
 */
#include "map/selection/tracks/core/track_sketch.h"

#include <gtest/gtest.h>

namespace orvane::map {
namespace {

// Point i lies at latitude i, so a test can tell from the latitude which original point now stands
// at an index. The selection is stored unchecked.
TrackSketch withPoints(int count, std::optional<int> selected) {
  TrackSketch sketch;
  for (int i = 0; i < count; ++i) sketch.points.push_back({{static_cast<double>(i), 0}});
  sketch.selectedIndex = selected;
  return sketch;
}

TEST(TrackSketchTest, AddUndoAndDeleteKeepASensibleSelection) {
  TrackSketch sketch;
  for (int i = 0; i < 3; ++i) sketch = sketchAddPoint(sketch, {static_cast<double>(i), 1}).value();
  // A newly added point becomes the selected one.
  EXPECT_EQ(sketch.selectedIndex, 2);
  sketch = sketchUndoLastPoint(sketch).value();
  EXPECT_EQ(sketch.points.size(), 2u);
  EXPECT_EQ(sketch.selectedIndex, 1);
  // A selection that still exists after the undo is kept; with none, the new last point is
  // selected instead.
  EXPECT_EQ(sketchUndoLastPoint(withPoints(3, 0))->selectedIndex, 0);
  EXPECT_EQ(sketchUndoLastPoint(withPoints(3, std::nullopt))->selectedIndex, 1);
  EXPECT_EQ(sketchUndoLastPoint(withPoints(1, 0))->selectedIndex, std::nullopt);
  EXPECT_FALSE(sketchUndoLastPoint(withPoints(0, std::nullopt)));

  EXPECT_EQ(sketchDeleteSelectedPoint(withPoints(3, 2))->selectedIndex, 1);
  auto middle = sketchDeleteSelectedPoint(withPoints(3, 1)).value();
  // The index stays at 1 but now names the former point 2, which moved up into the gap.
  EXPECT_EQ(middle.selectedIndex, 1);
  EXPECT_EQ(middle.points[1].position.latitude, 2);
  EXPECT_EQ(sketchDeleteSelectedPoint(withPoints(1, 0))->selectedIndex, std::nullopt);
  EXPECT_FALSE(sketchDeleteSelectedPoint(withPoints(2, std::nullopt)));
}

TEST(TrackSketchTest, PointEditsCheckTheIndexOnBothSides) {
  const TrackSketch sketch = withPoints(2, std::nullopt);
  EXPECT_FALSE(sketchSelectPoint(sketch, -1));
  EXPECT_EQ(sketchSelectPoint(sketch, 0)->selectedIndex, 0);
  EXPECT_EQ(sketchSelectPoint(sketch, 1)->selectedIndex, 1);
  EXPECT_FALSE(sketchSelectPoint(sketch, 2));
  auto moved = sketchMovePoint(sketch, 1, {5, 6}).value();
  EXPECT_EQ(moved.points[1].position, (common::GeoPoint{5, 6}));
  // Moving a point by index also selects it, although nothing was selected before.
  EXPECT_EQ(moved.selectedIndex, 1);
  EXPECT_FALSE(sketchMovePoint(sketch, 2, {5, 6}));
  // Without a selection there is no point to move, so no sketch comes back.
  EXPECT_FALSE(sketchMoveSelectedPoint(sketch, {1, 1}));
  auto here = sketchMoveSelectedPoint(withPoints(2, 0), {7, 8}).value();
  EXPECT_EQ(here.points[0].position, (common::GeoPoint{7, 8}));
  EXPECT_EQ(here.selectedIndex, 0);
}

TEST(TrackSketchTest, NothingChangesWhileSaving) {
  // Two points with the first selected would allow each of the six edits below, so the refusals
  // come from the saving flag alone.
  TrackSketch saving = withPoints(2, 0);
  saving.saving = true;
  EXPECT_FALSE(sketchAddPoint(saving, {1, 1}));
  EXPECT_FALSE(sketchSelectPoint(saving, 1));
  EXPECT_FALSE(sketchMovePoint(saving, 1, {1, 1}));
  EXPECT_FALSE(sketchMoveSelectedPoint(saving, {1, 1}));
  EXPECT_FALSE(sketchUndoLastPoint(saving));
  EXPECT_FALSE(sketchDeleteSelectedPoint(saving));
}

TEST(TrackSketchTest, IconKeysNumberSizesAndButtonGrid) {
  // The scale is part of the key and keeps at least one decimal, so 2 is written as 2.0.
  EXPECT_EQ(sketchPointIconKey(3, true, 2), "3:selected:2.0");
  EXPECT_EQ(sketchPointIconKey(12, false, 1.25), "12:normal:1.25");
  EXPECT_EQ(sketchPointNumberSize(99), 11);
  // Numbers from 100 on have three digits and get the smaller size.
  EXPECT_EQ(sketchPointNumberSize(100), 9);
  EXPECT_EQ(drawPanelColumns(559), 3);
  EXPECT_EQ(drawPanelColumns(560), 6);
  // The gaps are taken off first: two of 8 between three columns, five of 8 between six. At 559
  // this leaves 181 per button.
  EXPECT_DOUBLE_EQ(drawPanelButtonWidth(559), (559 - 16) / 3.0);
  EXPECT_DOUBLE_EQ(drawPanelButtonWidth(560), (560 - 40) / 6.0);
}

}  // namespace
}  // namespace orvane::map
