/*
 * Checks the text, tables and choices shown for a finished plan: number formats, the table of
 * rows, the row nearest the horizon, the click-stop and horizon lists, the fisheye lens names and
 * the capped focal length. Plans are put together by hand from rows, so no shot computation is
 * involved and the tests decide pitch, shot count and yaw step freely.
 */
#include "planning/photo_calculators/panorama/core/panorama_results.h"

#include <gtest/gtest.h>

namespace orvane::planning {
namespace {

// Only the number of shots matters here, so they are left default-constructed. The step is taken
// as given and need not equal 360 / shots.
PanoramaRow row(double pitch, int shots, double step, bool pole = false) {
  PanoramaRow r;
  r.pitch = pitch;
  r.isPole = pole;
  r.yawStep = step;
  r.shots.resize(static_cast<size_t>(shots));
  return r;
}

PanoramaShotPlan planOf(std::vector<PanoramaRow> rows) {
  PanoramaShotPlan plan;
  plan.rows = std::move(rows);
  return plan;
}

using Kind = PanoramaRowLine::Kind;

TEST(PanoramaResults, CompactNumbers) {
  EXPECT_EQ(formatCompactNumber(8), "8");
  EXPECT_EQ(formatCompactNumber(10.5), "10.5");
  // 7.25 is exact in binary, so this is a true tie and must go up; formatting that rounds ties to
  // even would print 7.2.
  EXPECT_EQ(formatCompactNumber(7.25), "7.3");
  EXPECT_EQ(formatPanoramaDegrees(22.5), "22.5°");
  EXPECT_EQ(formatPanoramaDegrees(-30), "-30°");
  EXPECT_EQ(formatFocalMm(6.5), "6.5 mm");
  EXPECT_EQ(formatFocalMm(8), "8 mm");
}

TEST(PanoramaResults, OneRowHasNoTable) {
  const PanoramaShotPlan plan = planOf({row(0, 8, 45)});
  EXPECT_FALSE(showsRowTable(plan));
  EXPECT_EQ(horizonRowShotCount(plan), 8);
  EXPECT_EQ(yawStepRange(ordinaryRows(plan)), "45°");
}

// Five rows give seven lines, as the sky and ground headings are added. The horizon row belongs to
// the sky, and the ground starts at the first negative pitch. Poles have no step and stay out of
// the range, which would otherwise begin at 0°.
TEST(PanoramaResults, FullSphereTableFromZenithToNadir) {
  const PanoramaShotPlan plan =
      planOf({row(90, 1, 0, true), row(45, 6, 60), row(0, 8, 45), row(-45, 6, 60), row(-90, 1, 0, true)});
  EXPECT_TRUE(showsRowTable(plan));
  EXPECT_EQ(yawStepRange(ordinaryRows(plan)), "45° – 60°");
  const auto lines = panoramaRowTable(plan);
  struct Expected {
    Kind kind;
    double pitch;
    int shots;
    std::optional<double> step;
  };
  const std::vector<Expected> expected{{Kind::skyHeading, 0, 0, {}}, {Kind::zenith, 90, 1, {}},
                                       {Kind::row, 45, 6, 60},       {Kind::row, 0, 8, 45},
                                       {Kind::groundHeading, 0, 0, {}}, {Kind::row, -45, 6, 60},
                                       {Kind::nadir, -90, 1, {}}};
  // Stops the test on a size mismatch, since the loop indexes both lists by the same counter.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].kind, expected[i].kind) << i;
    EXPECT_EQ(lines[i].shotCount, expected[i].shots) << i;
    EXPECT_EQ(lines[i].yawStep, expected[i].step) << i;
    // Pitch is compared for ordinary rows only; the values given for headings and poles above are
    // placeholders.
    if (lines[i].kind == Kind::row) EXPECT_EQ(lines[i].pitch, expected[i].pitch) << i;
  }
}

// A row with one shot has nothing to step to. Its 0 would turn the range into 0° – 30°, so it is
// left out, unless no other row remains, when the text is 0°.
TEST(PanoramaResults, SingleShotRowsCountInNoRange) {
  const auto plan = planOf({row(30, 4, 30), row(0, 12, 30), row(-60, 1, 0)});
  EXPECT_EQ(yawStepRange(ordinaryRows(plan)), "30°");
  const auto lines = panoramaRowTable(plan);
  EXPECT_FALSE(lines.back().yawStep.has_value()) << "the one-shot row shows no step";
  EXPECT_EQ(yawStepRange(ordinaryRows(planOf({row(0, 1, 0)}))), "0°");
}

// Distance is the absolute pitch, and a later row must be strictly nearer to win. A pole counts
// when it is the only row, and an empty plan gives 0 shots and a null row.
TEST(PanoramaResults, RowNearestTheHorizon) {
  EXPECT_EQ(horizonRowShotCount(planOf({row(30, 5, 72), row(0, 9, 40), row(-30, 6, 60)})), 9);
  EXPECT_EQ(horizonRowShotCount(planOf({row(10, 7, 1), row(-10, 8, 1)})), 7) << "the first on a tie";
  EXPECT_EQ(horizonRowShotCount(planOf({row(90, 1, 0, true)})), 1);
  EXPECT_EQ(horizonRowShotCount(planOf({})), 0);
  EXPECT_EQ(rowNearestHorizon(planOf({})), nullptr);
}

// The horizon list is the automatic choice, an empty optional, followed by multiples of the click
// stop below 90. Step 0 uses 5: 0 to 85 is 18 values, 19 with the automatic one. With 7.5 the last
// is 82.5, since the next would be 90.
TEST(PanoramaResults, ClickStopAndHorizonChoices) {
  EXPECT_EQ(clickStopSteps(), (std::vector<double>{0, 1, 2, 2.5, 5, 7.5, 10, 15, 20, 25, 30, 35, 40, 45}));
  const auto automatic = horizonElevationOptions(0);
  ASSERT_EQ(automatic.size(), 19u);
  EXPECT_FALSE(automatic.front());
  EXPECT_EQ(automatic[1], 0.0);
  EXPECT_EQ(automatic.back(), 85.0);
  const auto sevenAndAHalf = horizonElevationOptions(7.5);
  EXPECT_EQ(sevenAndAHalf.back(), 82.5);
  EXPECT_EQ(sevenAndAHalf.size(), 13u);
  EXPECT_EQ(horizonElevationOptions(45), (std::vector<std::optional<double>>{std::nullopt, 0.0, 45.0}));
  EXPECT_EQ(horizonElevationOptions(2.5).size(), 19u) << "steps below 5 use 5";
}

// Order and text are compared exactly, so any change to a table needs the same change here.
TEST(PanoramaResults, FisheyeLensTables) {
  const std::vector<std::pair<double, std::string>> focal{
      {4, "7Artisans 4mm · Laowa 4mm"},
      {6.5, "Meike 6.5mm"},
      {7, "Canon RF 7-14mm"},
      {7.5, "TTArtisan 7.5mm · 7Artisans 7.5mm"},
      {8, "Canon 8-15 · Nikon 8-15 · Sony 8-14 · Sigma 8mm · Samyang 8mm"},
      {10, "Brightin Star 10mm"},
      {10.5, "Nikon 10.5mm"},
      {11, "TTArtisan 11mm"},
      {12, "Samyang 12mm"},
      {14, "Canon RF 7-14 · Sony 8-14"},
      {15, "Canon 8-15 · Nikon 8-15 · Sigma 15mm"},
      {16, "Nikon 16mm"},
  };
  EXPECT_EQ(fisheyeFocalLenses(), focal);
  const std::vector<std::pair<double, std::string>> circle{
      {180, ""}, {190, "Canon RF 7-14 · Meike 6.5mm"}, {210, "Laowa 4mm"}, {220, "Nikon 6mm"}, {225, "7Artisans 4mm"}};
  EXPECT_EQ(fisheyeCircleLenses(), circle);
  // An unlisted value gives no result, while a listed one without lens names gives an empty
  // string; callers must keep the two apart.
  EXPECT_EQ(lensNamesFor(fisheyeFocalLenses(), 9), std::nullopt);
  EXPECT_EQ(lensNamesFor(fisheyeCircleLenses(), 180), "");
}

// The value shown is the smaller of lens and cap. The whole-millimetre cap is rounded down,
// because 136 would already exceed 135.7.
TEST(PanoramaResults, LensFocalCap) {
  const LensFocalDisplay capped = lensFocalDisplay(400, 135.7);
  EXPECT_EQ(capped.value, 135.7);
  EXPECT_TRUE(capped.capped);
  EXPECT_EQ(capped.capWholeMm, 135);
  const LensFocalDisplay free = lensFocalDisplay(50, 135.7);
  EXPECT_EQ(free.value, 50);
  EXPECT_FALSE(free.capped);
}

}  // namespace
}  // namespace orvane::planning
