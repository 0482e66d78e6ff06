/*
 * Paints photos, turns them into edge maps and checks where the subject is found and how it is
 * measured. Detection traces the silhouette against the sky or, with too little sky, takes the
 * strongest edges; the box it gives holds fractions of the photo, which the tests scale back to
 * pixels. The map cannot be const where sky is involved, as the mask is kept in it. Smaller tests
 * feed the line fit, the bin search and the vanishing row with plain numbers, and the last one
 * turns a box into measure lines.
 */
#include "planning/measure/core/photo_edge_subject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planning/measure/core/photo_edge_annotation.h"
#include "planning/measure/core/photo_canvas.h"

namespace orvane::planning {
namespace {

using namespace orvane::planning::testing;  // the drawn photos

// The traced outline may sit on the edge pixels just outside the subject.
constexpr double kOutlinePixels = 2.5;

void expectBox(const SubjectBox& box, double left, double right, double top, double bottom, int w, int h) {
  EXPECT_NEAR(box.left * w, left, kOutlinePixels);
  EXPECT_NEAR(box.right * w, right, kOutlinePixels);
  EXPECT_NEAR(box.top * h, top, kOutlinePixels);
  EXPECT_NEAR(box.bottom * h, bottom, kOutlinePixels);
}

// A bright block over x 100..299 and y 50..249 on a dark wall: no sky.
PhotoCanvas blockOnAWall() {
  PhotoCanvas canvas(400, 300, 40);
  canvas.fill(100, 50, 300, 250, 220);
  return canvas;
}

TEST(PhotoSubjectTest, BuildingAgainstTheSkyIsTracedByItsSilhouette) {
  PhotoEdgeMap map = testing::buildingAgainstSky().edgeMap();
  const auto box = detectSubject(map, std::nullopt);
  ASSERT_TRUE(box);
  expectBox(*box, kBuildingLeft, kBuildingRight, kBuildingTop, kGroundRow, kSceneWidth, kSceneHeight);
  EXPECT_EQ(box->vanishingRow, std::nullopt) << "parallel walls";
  EXPECT_TRUE(map.skyMaskComputed);
}

TEST(PhotoSubjectTest, TheBaseRowGivenIsTheFoot) {
  PhotoEdgeMap map = testing::buildingAgainstSky().edgeMap();
  const std::vector<std::uint8_t>& mask = *skyMask(map);
  const auto box = detectSubjectBySilhouette(map, mask, 0.7);
  ASSERT_TRUE(box);
  // Row 210 lies inside the building, 30 rows above the ground. A base that is given is taken over
  // exactly, without looking for an edge near it.
  EXPECT_DOUBLE_EQ(box->bottom, 0.7);
  // The top is traced one row above the roof (the roof's edge row); a foot
  // less than 5 % of the height below it gives no subject.
  const double top = box->top;
  EXPECT_NEAR(top * kSceneHeight, kBuildingTop, kOutlinePixels);
  // 0.051 and 0.049 are 15.3 and 14.7 rows of 300, on either side of the 15-row minimum. Adding
  // them to the traced top, not to kBuildingTop, keeps the pair at the limit if the trace shifts
  // by a row.
  EXPECT_TRUE(detectSubjectBySilhouette(map, mask, top + 0.051));
  EXPECT_FALSE(detectSubjectBySilhouette(map, mask, top + 0.049));
  EXPECT_FALSE(detectSubjectBySilhouette(map, mask, 0.1)) << "base above the top";
  EXPECT_EQ(detectSubjectBySilhouette(map, mask, std::nan("")), detectSubjectBySilhouette(map, mask, std::nullopt));
}

TEST(PhotoSubjectTest, ConvergingWallsGiveAVanishingRowAboveThePhoto) {
  // Tilted camera: the walls lean in by 0.2 pixel a row each, so they meet
  // 500 rows above the roof row 60.
  PhotoCanvas canvas(400, 300, 200);
  canvas.fill(0, kGroundRow, 400, 300, 90);
  canvas.fillWhere(
      [](double x, double y) {
        // The half width is 86 at row 240 and 50 at row 60, and would reach zero another 50 / 0.2
        // = 250 rows up, at row −190. These are the foot sides and the meeting row expected below.
        const double halfWidth = 50 + 0.2 * (y - 60);
        return y >= 60 && y < kGroundRow && std::abs(x - 200) < halfWidth;
      },
      60);
  PhotoEdgeMap map = canvas.edgeMap();
  const auto box = detectSubject(map, std::nullopt);
  ASSERT_TRUE(box);
  ASSERT_TRUE(box->vanishingRow);
  // The traced sides sit on the edge pixels, one pixel outside the walls:
  // five rows of meeting point per pixel.
  EXPECT_NEAR(*box->vanishingRow * 300, 60 - 250, 15);
  EXPECT_LT(*box->vanishingRow, 0);
  // The box's sides are those at the foot, not at the roof.
  expectBox(*box, 200 - 86, 200 + 86, 60, kGroundRow, 400, 300);
}

TEST(PhotoSubjectTest, VanishingRowOfTracedRuns) {
  // The size is all these cases set in the map: the height turns a row into a fraction, the width
  // scales the raggedness allowed.
  const PhotoEdgeMap map{.width = 400, .height = 300};
  // Sides x = 200 ∓ (y − meeting) × slope over rows `first`..`last`.
  const auto straight = [](int first, int last, int meeting, int slope) {
    // Both sides mirror each other about column 200, so they cross exactly at row `meeting`, and
    // slope 0 makes them parallel. Columns may lie outside the photo: meeting at −300 puts row 60
    // at −160 and 560.
    std::vector<SilhouetteRun> runs;
    for (int y = first; y <= last; ++y) runs.push_back({y, 200 - (y - meeting) * slope, 200 + (y - meeting) * slope});
    return runs;
  };
  // The meeting row must be at least 4 rows outside the traced ones: for rows 60..240, 56 and 244
  // pass while 57 and 243 do not. Above the photo the fraction is negative.
  const struct {
    const char* name;
    std::vector<SilhouetteRun> runs;
    std::optional<double> row;
  } cases[] = {
      {"above the first row", straight(60, 240, -300, 1), -300.0 / 300},
      {"just clear of the first row", straight(60, 240, 56, -1), 56.0 / 300},
      {"within 4 rows of the first", straight(60, 240, 57, -1), std::nullopt},
      {"within 4 rows of the last", straight(60, 240, 243, -1), std::nullopt},
      {"just clear of the last row", straight(60, 240, 244, -1), 244.0 / 300},
      {"crossing inside", straight(60, 240, 150, 1), std::nullopt},
      {"24 rows are enough", straight(100, 123, -50, 1), -50.0 / 300},
      {"23 are not", straight(100, 122, -50, 1), std::nullopt},
      {"parallel", straight(60, 240, 0, 0), std::nullopt},
      {"none", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto row = verticalVanishingRow(map, c.runs);
    // Stops at a mismatch, since the next line dereferences both optionals after testing one.
    ASSERT_EQ(row.has_value(), c.row.has_value()) << c.name;
    if (row) EXPECT_NEAR(*row, *c.row, 1e-9) << c.name;
  }

  // Sides one pixel apart in slope over 180 rows meet some 40 000 rows
  // away: practically parallel.
  std::vector<SilhouetteRun> nearlyParallel;
  // The left side steps by one pixel halfway down, so its fitted slope is tiny but not zero;
  // comparing the slopes for equality would let this through.
  for (int y = 60; y <= 240; ++y) nearlyParallel.push_back({y, y < 150 ? 100 : 101, 300});
  EXPECT_EQ(verticalVanishingRow(map, nearlyParallel), std::nullopt);
  // Ragged sides (RMS 5 pixels, over 0.012 × 400).
  std::vector<SilhouetteRun> ragged;
  // Odd rows shift the left side by 10, about 5 either way of its fitted line and over the limit
  // of 4.8. The right side has just whole-pixel steps, so one ragged side is enough to reject the
  // pair.
  for (int y = 60; y <= 240; ++y) ragged.push_back({y, 100 + (y % 2) * 10 + (y - 60) / 10, 300 - (y - 60) / 10});
  EXPECT_EQ(verticalVanishingRow(map, ragged), std::nullopt);
}

TEST(PhotoSubjectTest, EdgeLineFit) {
  const std::vector<double> ys{0, 1, 2, 3};
  const std::vector<double> line{2, 2.5, 3, 3.5};
  // The fit is x = a + b·y with the row as the free variable, so an upright wall has slope 0 and
  // not an infinite one.
  const auto fit = fitEdgeLine(ys, line);
  ASSERT_TRUE(fit);
  EXPECT_NEAR(fit->a, 2, 1e-12);
  EXPECT_NEAR(fit->b, 0.5, 1e-12);
  EXPECT_NEAR(fit->rms, 0, 1e-12);

  const auto bent = fitEdgeLine(std::vector<double>{0, 1, 2}, std::vector<double>{0, 1, 0});
  ASSERT_TRUE(bent);
  EXPECT_NEAR(bent->b, 0, 1e-12);
  EXPECT_NEAR(bent->a, 1.0 / 3, 1e-12);
  // The best line is flat at 1/3 and leaves errors of −1/3, 2/3 and −1/3. Their squares sum to
  // 6/9, which over 3 points is 2/9.
  EXPECT_NEAR(bent->rms, std::sqrt(2.0 / 9), 1e-12);

  EXPECT_FALSE(fitEdgeLine(std::vector<double>{5, 5, 5}, std::vector<double>{1, 2, 3})) << "one row";
  EXPECT_FALSE(fitEdgeLine({}, {}));
}

TEST(PhotoSubjectTest, StrongestBin) {
  const std::vector<double> bins{0, 3, 5, 5, 2};
  // The range is half open, and the result indexes the whole list, not the range. Bins within
  // `radius` of `around` are left out: around 2 with radius 1 leaves bins 0 and 4, and 4 wins with
  // its value of 2.
  const struct {
    int from, to;
    std::optional<int> around;
    int radius;
    std::optional<int> index;
  } cases[] = {
      {0, 5, {}, 0, 2},            // the first of equal maxima
      {3, 5, {}, 0, 3},
      {-4, 99, {}, 0, 2},          // bounded to the bins
      {0, 2, {}, 0, 1},            // `to` excluded
      {0, 5, 2, 1, 4},             // skips 1..3
      {0, 5, 2, 0, 3},
      {0, 5, 2, 2, std::nullopt},  // skips them all
      {2, 2, {}, 0, std::nullopt},
      {0, 1, {}, 0, std::nullopt}, // only a zero
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strongestBin(bins, c.from, c.to, c.around, c.radius), c.index)
        << c.from << ".." << c.to << " around " << c.around.value_or(-1) << "±" << c.radius;
  }
  EXPECT_EQ(strongestBin(std::vector<double>{-1, -2}, 0, 2), std::nullopt);
}

TEST(PhotoSubjectTest, WithoutSkyTheStrongestEdgesOutlineTheSubject) {
  PhotoEdgeMap map = blockOnAWall().edgeMap();
  const auto box = detectSubjectByProjection(map, std::nullopt);
  ASSERT_TRUE(box);
  expectBox(*box, 100, 300, 50, 250, 400, 300);
  EXPECT_EQ(box->vanishingRow, std::nullopt);

  // A finite base outside the photo is pulled in: 1.5 ends at row 294 of 300, a margin of 2 %.
  const struct {
    double baseRow;
    double bottom;
  } bases[] = {{0.9, 0.9}, {1.5, 294.0 / 300}, {0.01, 6.0 / 300}};
  for (const auto& b : bases) {
    const auto based = detectSubjectByProjection(map, b.baseRow);
    if (b.baseRow < 0.05) {
      EXPECT_FALSE(based) << "no room for a top above the foot";
      continue;
    }
    ASSERT_TRUE(based) << b.baseRow;
    EXPECT_DOUBLE_EQ(based->bottom, b.bottom) << b.baseRow;
  }
  // Unlike 1.5 above, a base that is not finite is ignored, so the result equals the box found
  // without one.
  for (const double unusable : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(detectSubjectByProjection(map, unusable), box) << unusable;
  }
}

TEST(PhotoSubjectTest, TooLittleSkyFallsBackToTheEdges) {
  // Nine rows of sky (3 %) above a dark wall with a bright block on it.
  PhotoCanvas canvas = blockOnAWall();
  // The band's lower edge is a step of 160 grey levels across the full width, the block's top one
  // of 180 over half of it. The top must still come out at row 50, not at row 10.
  canvas.fill(0, 0, 400, 10, 200);
  PhotoEdgeMap map = canvas.edgeMap();
  const auto box = detectSubject(map, std::nullopt);
  EXPECT_EQ(skyMask(map), nullptr);
  ASSERT_TRUE(box);
  expectBox(*box, 100, 300, 50, 250, 400, 300);
}

TEST(PhotoSubjectTest, NothingToFindInDegeneratePhotos) {
  const struct {
    const char* name;
    PhotoCanvas canvas;
  } cases[] = {
      {"empty", PhotoCanvas(0, 0, 0)},
      {"one pixel", PhotoCanvas(1, 1, 0)},
      {"uniform", PhotoCanvas(400, 300, 128)},
      {"too narrow for the margins", PhotoCanvas(16, 300, 128)},
  };
  for (const auto& c : cases) {
    PhotoEdgeMap map = c.canvas.edgeMap();
    EXPECT_EQ(detectSubject(map, std::nullopt), std::nullopt) << c.name;
    EXPECT_EQ(detectSubjectByProjection(map, 0.5), std::nullopt) << c.name;
  }
  // A lone vertical edge has no second side.
  PhotoCanvas half(400, 300, 0);
  // The step at column 200 is as strong as a step can be, yet the photo's border does not count as
  // the missing side.
  half.fill(200, 0, 400, 300, 255);
  EXPECT_EQ(detectSubjectByProjection(half.edgeMap(), std::nullopt), std::nullopt);
}

TEST(PhotoSubjectTest, AnnotationFitsAHeightAndThreeWidthLinesToTheBox) {
  const PhotoEdgeMap map = testing::buildingAgainstSky().edgeMap();
  // The bottom is two rows short of the ground, so the height line's start has to move to pass.
  // The centre is (149 + 250) / 2 = 199.5.
  const SubjectBox box{.left = 149.0 / kSceneWidth,
                       .right = 250.0 / kSceneWidth,
                       .top = 59.0 / kSceneHeight,
                       .bottom = 238.0 / kSceneHeight};
  // A reference and earlier measured lines: the reference stays, the others go.
  MeasureLineSet set;
  addMeasureLine(set, MeasureLineRole::free);
  // Held by value, because annotateSubject removes lines from the set and a reference into it
  // could dangle.
  const MeasureLine reference = addMeasureLine(set, MeasureLineRole::reference);
  addMeasureLine(set, MeasureLineRole::width);
  annotateSubject(set, box, map);
  ASSERT_EQ(set.lines.size(), 5u);
  EXPECT_EQ(set.lines[0].id, reference.id);
  EXPECT_EQ(set.lines[0].start, reference.start);
  const MeasureLine& height = set.lines[1];
  EXPECT_EQ(set.selectedId, height.id);
  const double centre = 199.5 / kSceneWidth;

  EXPECT_EQ(height.role, MeasureLineRole::height);
  EXPECT_DOUBLE_EQ(height.start.x, centre);
  EXPECT_DOUBLE_EQ(height.end.x, centre);
  EXPECT_NEAR(height.start.y * kSceneHeight, kGroundRow - 0.5, 0.5 + 1e-9) << "snapped to the foot";
  EXPECT_NEAR(height.end.y * kSceneHeight, kBuildingTop - 0.5, 0.5 + 1e-9) << "snapped to the roof";

  const double tall = box.bottom - box.top;
  // With `tall` at 179 rows these are about rows 232.6, 175.4 and 112.7, all between roof and
  // ground, so both ends can meet a wall. Snapping moves the ends along the line and leaves the
  // rows exact.
  const double rows[] = {box.bottom - 0.03 * tall, box.bottom - 0.35 * tall, box.bottom - 0.7 * tall};
  for (int i = 0; i < 3; ++i) {
    const MeasureLine& line = set.lines[i + 2];
    EXPECT_EQ(line.role, MeasureLineRole::width) << i;
    EXPECT_DOUBLE_EQ(line.start.y, rows[i]) << i;
    EXPECT_DOUBLE_EQ(line.end.y, rows[i]) << i;
    EXPECT_NEAR(line.start.x * kSceneWidth, kBuildingLeft - 0.5, 0.5 + 1e-9) << i;
    EXPECT_NEAR(line.end.x * kSceneWidth, kBuildingRight - 0.5, 0.5 + 1e-9) << i;
  }
}

}  // namespace
}  // namespace orvane::planning
