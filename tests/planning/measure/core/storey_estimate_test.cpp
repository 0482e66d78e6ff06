#include "planning/measure/core/storey_estimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "planning/measure/core/photo_canvas.h"
#include "planning/measure/core/reference_height.h"

namespace orvane::planning {
namespace {

using testing::PhotoCanvas;

// A 400 × 500 photo of a building over x 100..299 and y 50..449 against the
// sky, its floors marked by dark slabs three rows thick starting at `slabRows`.
// A slab starting at row s puts its first (strongest, earliest) horizontal
// edge on row s − 1.
PhotoCanvas buildingWithSlabs(const std::vector<int>& slabRows) {
  PhotoCanvas canvas(400, 500, 200);
  canvas.fill(0, 450, 400, 500, 70);
  canvas.fill(100, 50, 300, 450, 120);
  for (const int s : slabRows) canvas.fill(100, s, 300, s + 3, 40);
  return canvas;
}

// Storeys 40 rows high: slabs at rows 90, 130, …, 410.
std::vector<int> evenSlabs() {
  std::vector<int> rows;
  for (int r = 90; r <= 410; r += 40) rows.push_back(r);
  return rows;
}

// Inside the façade, so that every band sees the same floors.
constexpr SubjectBox kFacade{.left = 120.0 / 400, .right = 280.0 / 400, .top = 50.0 / 500, .bottom = 450.0 / 500};

TEST(StoreyEstimateTest, EvenStoreysAreFoundAtTheirFloorLines) {
  const PhotoEdgeMap map = buildingWithSlabs(evenSlabs()).edgeMap();
  const std::optional<StoreyEstimate> storeys = detectStoreys(map, kFacade);
  ASSERT_TRUE(storeys);
  // Rows 110..389 are analysed; the first edge of the slabs at 130, 170, …
  // is row 129 (phase 19), moved by three storeys to the middle: row 249.
  EXPECT_DOUBLE_EQ(storeys->storeyTop, 249.0 / 500);
  EXPECT_DOUBLE_EQ(storeys->storeyBottom, 289.0 / 500);
  EXPECT_DOUBLE_EQ(storeys->storeyCount, 10.0);
  // Equal bands: the first (columns 120..146) stays.
  EXPECT_DOUBLE_EQ(storeys->centerX, (120.0 + 146.0) / 2 / 400);
  EXPECT_EQ(storeys->vanishingPoint, std::nullopt) << "evenly spaced floors do not converge";
}

TEST(StoreyEstimateTest, FloorLinesKeepOneRowPerSlab) {
  const PhotoEdgeMap map = buildingWithSlabs(evenSlabs()).edgeMap();
  const std::vector<int> rows = findFloorLines(map, 120, 280, 110, 390, 40);
  EXPECT_EQ(rows, (std::vector<int>{129, 169, 209, 249, 289, 329, 369}));
  EXPECT_TRUE(findFloorLines(map, 120, 280, 110, 112, 40).empty()) << "two rows have no inner peak";
}

TEST(StoreyEstimateTest, SmallRegionsGiveNoStoreys) {
  const PhotoEdgeMap map = buildingWithSlabs(evenSlabs()).edgeMap();
  struct Case {
    std::string what;
    SubjectBox box;
    bool found;
  };
  const Case cases[] = {
      {"40 rows high", {.left = 0.3, .right = 0.7, .top = 200.0 / 500, .bottom = 240.0 / 500}, false},
      {"39 rows high", {.left = 0.3, .right = 0.7, .top = 200.0 / 500, .bottom = 239.0 / 500}, false},
      {"15 columns wide", {.left = 200.0 / 400, .right = 215.0 / 400, .top = 0.1, .bottom = 0.9}, false},
      // 53 rows: trimmed by 8 on each side leaves 37 rows, but a profile of
      // 37 rows searches lags 4..7 only, where 40-row storeys do not repeat.
      {"trimmed 31 rows", {.left = 0.3, .right = 0.7, .top = 200.0 / 500, .bottom = 245.0 / 500}, false},
      {"whole façade", kFacade, true},
  };
  for (const Case& c : cases) EXPECT_EQ(detectStoreys(map, c.box).has_value(), c.found) << c.what;
  const PhotoEdgeMap blank = PhotoCanvas(400, 500, 128).edgeMap();
  EXPECT_EQ(detectStoreys(blank, kFacade), std::nullopt) << "no edges, no period";
}

// A profile repeating every `period` rows: a single spike per period.
std::vector<double> spikes(int n, int period, int first = 0) {
  std::vector<double> p(n, 0.0);
  for (int i = first; i < n; i += period) p[i] = 1;
  return p;
}

TEST(StoreyEstimateTest, PeriodSearchesFourToTwentyPercentOfTheProfile) {
  EXPECT_EQ(estimatePeriod(spikes(31, 8)), std::nullopt) << "31 rows";
  EXPECT_EQ(estimatePeriod(std::vector<double>(100, 0.0)), std::nullopt) << "flat";
  // 100 rows search lags 4..20: a 20-row pattern is found, a 21-row one not
  // (its best lag inside the window repeats too poorly).
  const auto at20 = estimatePeriod(spikes(100, 20));
  ASSERT_TRUE(at20);
  EXPECT_EQ(at20->period, 20);
  EXPECT_EQ(estimatePeriod(spikes(100, 21)), std::nullopt);
  const auto at4 = estimatePeriod(spikes(100, 4));
  ASSERT_TRUE(at4);
  EXPECT_EQ(at4->period, 4);
  EXPECT_EQ(estimatePeriod(spikes(100, 3, 1)).value_or(PeriodEstimate{}).period % 3, 0)
      << "3 rows lie below the window: only multiples of it can be found";
}

TEST(StoreyEstimateTest, PeriodFallsBackToAThirdOrAHalfOfTheBestLag) {
  // Every 12 rows a spike, every 36 a taller one: the best lag is 36, yet the
  // pattern nearly repeats every 12.
  std::vector<double> p(300, 0.0);
  for (int i = 0; i < 300; i += 12) p[i] = i % 36 == 0 ? 1.1 : 1.0;
  const double mean = [&] {
    double s = 0;
    for (double v : p) s += v;
    return s / 300;
  }();
  for (double& v : p) v -= mean;
  const double e = [&] {
    double s = 0;
    for (double v : p) s += v * v;
    return s / 300;
  }();
  const auto rho = [&](int k) {
    double s = 0;
    for (int i = 0; i + k < 300; ++i) s += p[i] * p[i + k];
    return s / ((300 - k) * e);
  };
  ASSERT_GT(rho(36), rho(12));
  ASSERT_GT(rho(36), rho(24));
  const auto third = estimatePeriod(p);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->period, 12);
  EXPECT_DOUBLE_EQ(third->score, rho(36)) << "the score stays that of the best lag";

  // Every 12 rows, with every other spike taller, over 150 rows (lags 6..30):
  // best lag 24, a third of it (8) does not repeat, half of it does.
  std::vector<double> q(150, 0.0);
  for (int i = 0; i < 150; i += 12) q[i] = i % 24 == 0 ? 1.1 : 1.0;
  const auto half = estimatePeriod(q);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->period, 12);
}

// Floor lines on rows 200, 234, 270, 308 and 348: spacings 34, 36, 38 and
// 40 rows shrinking upwards. The triples meet at rows −990, −1098 and −1212.
TEST(StoreyEstimateTest, ShrinkingFloorsMeetAboveThePhoto) {
  const PhotoEdgeMap map = buildingWithSlabs({201, 235, 271, 309, 349}).edgeMap();
  ASSERT_EQ(findFloorLines(map, 120, 280, 150, 400, 36), (std::vector<int>{200, 234, 270, 308, 348}));
  const std::optional<double> v = vanishingPointFromFloors(map, 120, 280, 150, 400, 36);
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(*v, -1098.0 / 500);

  const PhotoEdgeMap three = buildingWithSlabs({201, 235, 271}).edgeMap();
  EXPECT_EQ(vanishingPointFromFloors(three, 120, 280, 150, 400, 36), std::nullopt) << "three floor lines";
  const PhotoEdgeMap even = buildingWithSlabs({201, 241, 281, 321, 361}).edgeMap();
  EXPECT_EQ(vanishingPointFromFloors(even, 120, 280, 150, 400, 40), std::nullopt) << "evenly spaced";
}

// Floors of a tilted-up camera: 1 / (row − v) grows evenly from floor to
// floor, here with the upright lines meeting at row −1500. The first edge
// rows of its nine floor slabs, top down.
constexpr double kTiltedVanishing = -1500;
std::vector<int> tiltedFloorRows() {
  const double nearTop = 1 / (90 - kTiltedVanishing);
  const double atFoot = 1 / (430 - kTiltedVanishing);
  std::vector<int> rows;
  for (int i = 0; i <= 8; ++i) {
    const double inverse = nearTop + (atFoot - nearTop) * i / 8;
    rows.push_back(static_cast<int>(std::lround(kTiltedVanishing + 1 / inverse)));
  }
  return rows;
}

PhotoEdgeMap tiltedBuilding() {
  std::vector<int> slabs;
  for (const int row : tiltedFloorRows()) slabs.push_back(row + 1);
  return buildingWithSlabs(slabs).edgeMap();
}

TEST(StoreyEstimateTest, TiltedBuildingGivesItsVanishingPoint) {
  const std::optional<StoreyEstimate> storeys = detectStoreys(tiltedBuilding(), kFacade);
  ASSERT_TRUE(storeys);
  ASSERT_TRUE(storeys->vanishingPoint);
  // Whole-pixel floor rows move each triple's meeting point; the median
  // stays within a tenth of the true distance above the photo.
  EXPECT_NEAR(*storeys->vanishingPoint, kTiltedVanishing / 500, 0.1 * 1500 / 500);
}

// One storey of 3.2 m as the reference, the eight storeys of the tilted
// building measured against it: the vanishing point from the floors brings
// the height to 25.6 m, where plain proportion to the large bottom storey
// falls short.
TEST(StoreyEstimateTest, FloorVanishingPointCorrectsTheReferenceHeight) {
  const std::optional<StoreyEstimate> storeys = detectStoreys(tiltedBuilding(), kFacade);
  ASSERT_TRUE(storeys && storeys->vanishingPoint);
  const std::vector<int> rows = tiltedFloorRows();
  MeasureLineSet set;
  addMeasureLine(set, MeasureLineRole::reference, ImageFraction{0.5, rows[8] / 500.0},
                 ImageFraction{0.5, rows[7] / 500.0});
  const MeasureLine building =
      addMeasureLine(set, MeasureLineRole::height, ImageFraction{0.4, rows[8] / 500.0},
                     ImageFraction{0.4, rows[0] / 500.0});
  ReferenceScale scale{.imageSize = PhotoPixelSize{400, 500}, .referenceHeight = 3.2};
  const double byProportion = *lineHeight(set, scale, building);
  scale.vanishingPoint = storeys->vanishingPoint;
  const double corrected = *lineHeight(set, scale, building);
  EXPECT_NEAR(corrected, 25.6, 0.02 * 25.6);
  EXPECT_LT(byProportion, 25.6 - 0.05 * 25.6) << "without the correction";
}

}  // namespace
}  // namespace orvane::planning
