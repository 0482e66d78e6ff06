/*
 * Checks that results handed to AlignmentMarks end up as markers and overlay shapes in a
 * HomeMapController. A test sets the results, runs the refresh task and then reads
 * controller.items(), which holds one marker per result and a single shape entry with the bars as
 * polylines. Selection runs the other way: a marker's onTap reaches back into the marks, which
 * update the selected index and call the registered listener.
 */
#include "map/overlays/alignment_marks/alignment_marks.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/task_runner.h"

namespace orvane::map {
namespace {

AlignmentMarkResult result(double lat, double score = 0.5) {
  return {.point = {lat, 8}, .bearing = 90, .altitude = 5, .distance = 2000, .tolerance = 0.5, .score = score};
}

std::vector<AlignmentMarkResult> results(int count) {
  std::vector<AlignmentMarkResult> out;
  for (int i = 0; i < count; ++i) out.push_back(result(46 + i * 0.01));
  return out;
}

class AlignmentMarksTest : public ::testing::Test {
 protected:
  HomeMapController controller;
  // Built from the controller, so it must stay declared after it: members are constructed in this
  // order and destroyed in reverse.
  AlignmentMarks marks{controller};
};

TEST_F(AlignmentMarksTest, FewerResultsRemoveTheSurplusDots) {
  marks.setResults(results(5));
  testing::runTask(marks.refreshAlignmentMarks());
  EXPECT_EQ(controller.items().markers().size(), 5u);
  EXPECT_EQ(controller.items().overlayShapes().at("alignment_bars").polylines.size(), 5u);
  marks.setResults(results(3));
  testing::runTask(marks.refreshAlignmentMarks());
  EXPECT_EQ(controller.items().markers().size(), 3u);
  // Ids count from 0, so going from 5 results to 3 has to drop exactly dots 3 and 4.
  EXPECT_FALSE(controller.items().markers().contains("alignment_dot_3"));
  EXPECT_FALSE(controller.items().markers().contains("alignment_dot_4"));
  EXPECT_EQ(marks.dotIds(), (std::set<std::string>{"alignment_dot_0", "alignment_dot_1", "alignment_dot_2"}));
  ASSERT_EQ(marks.alignmentDots().value().size(), 3u);
  EXPECT_EQ(marks.alignmentDots().value()[2].point, results(3)[2].point);
}

TEST_F(AlignmentMarksTest, TappingADotSelectsItsResult) {
  std::vector<double> told;
  marks.setResults(results(3));
  marks.setOnResultSelected([&](const AlignmentMarkResult& r) { told.push_back(r.point.latitude); });
  testing::runTask(marks.refreshAlignmentMarks());
  controller.items().markers().at("alignment_dot_1").onTap();
  EXPECT_EQ(marks.selectedIndex().value(), 1);
  EXPECT_EQ(told, (std::vector<double>{46.01}));
  // Looked up after the tap with no refresh run in between: the tap itself has to bring size 24
  // and order 901 onto the marker.
  const MapMarker& selected = controller.items().markers().at("alignment_dot_1");
  EXPECT_EQ(selected.width, 24);
  EXPECT_EQ(selected.drawingOrder, 901);
  EXPECT_EQ(controller.items().markers().at("alignment_dot_0").width, 16);
  EXPECT_EQ(controller.items().overlayShapes().at("alignment_bars").polylines[1].width, 6);

  marks.selectAlignmentResult(5);
  marks.selectAlignmentResult(-1);
  EXPECT_EQ(marks.selectedIndex().value(), 1) << "out of range does nothing";
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(AlignmentMarksTest, IconsAreRenderedOncePerColourAndSize) {
  // Scores 1, 1 and 0 give two colours, and with nothing selected the dots share one size, so
  // three markers need two icons.
  marks.setResults({result(46, 1), result(46.01, 1), result(46.02, 0)});
  testing::runTask(marks.refreshAlignmentMarks());
  EXPECT_EQ(marks.iconCache().size(), 2u);
  const std::string& png = controller.items().markers().at("alignment_dot_0").bitmap;
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), image.height());
  // The centre is the score colour, the rim white.
  EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), alignmentScoreColour(1));
}

TEST_F(AlignmentMarksTest, NoResultsClearEverything) {
  marks.setResults(results(2));
  testing::runTask(marks.refreshAlignmentMarks());
  marks.setResults({});
  testing::runTask(marks.refreshAlignmentMarks());
  EXPECT_TRUE(controller.items().markers().empty());
  // The bars entry has to go completely, not stay behind with an empty polyline list.
  EXPECT_FALSE(controller.items().overlayShapes().contains("alignment_bars"));
  EXPECT_TRUE(marks.alignmentDots().value().empty());
}

}  // namespace
}  // namespace orvane::map
