/*
 * Exercises the chart's gesture functions on a plain CloudProfileChartState, with no widget
 * involved. A start picks what the finger does from where it lands: move the marker, grab or place
 * a base line, or show a cell's cover. Updates then carry that choice along, using the layout to
 * turn positions into distances, and an end clears what lasts only while touching and may hand
 * back a planning time. The state must therefore pass through the calls in that order.
 */
#include "weather/cloud_profile/ui/cloud_profile_chart_state.h"

#include <gtest/gtest.h>

#include "weather/cloud_profile/core/cloud_profile_layout.h"

namespace orvane::weather {
namespace {

using base::DateTime;

// A sunrise line from -500 to 1500 km toward the east on a 900 × 520 chart.
CloudProfileChartData sunriseData() {
  // `subject` stays unset, which is how the data of a sunrise or sunset looks; the sunbeam search
  // depends on it.
  CloudProfileChartData data;
  data.distancesKm = {-500, -300, -150, 0, 10, 100, 450, 1500};
  data.bearing = 95;
  return data;
}

class CloudProfileChartStateTest : public ::testing::Test {
 protected:
  // The layout is built from its own copy of the data, so a test that changes `data` afterwards
  // leaves the geometry as it is.
  CloudProfileLayout g = buildCloudProfileLayout(sunriseData(), 900, 520, 12, true, false);
  CloudProfileChartData data = sunriseData();
  CloudProfileChartState state;
  std::vector<double> searchedAngles;
  // Stands in for the search of the time at which the sun reaches an angle. It records each angle
  // asked for and answers 05:00, so tests can count the searches and follow the time through.
  std::function<DateTime(double)> findTime = [this](double angle) {
    searchedAngles.push_back(angle);
    return DateTime::utc(2027, 3, 20, 5, 0);
  };
  double bandY() const { return g.groundY() + 5; }
};

TEST_F(CloudProfileChartStateTest, CellHitsIncludeTheirLeftAndTopEdgesOnly) {
  // The two cells overlap and the first in the list wins: (100, 50) lies in both and gives 64. At
  // (120, 60) the point is on the first cell's right edge, which is outside, so the second answers
  // with 12.
  const std::vector<CloudCellHit> hits{{QRectF(100, 50, 20, 30), 64}, {QRectF(100, 50, 40, 40), 12}};
  struct Case {
    QPointF point;
    std::optional<int> cover;
  };
  for (const Case& c : {Case{{100, 50}, 64}, Case{{119.9, 79.9}, 64}, Case{{120, 60}, 12}, Case{{110, 80}, 12},
                        Case{{140, 60}, std::nullopt}, Case{{99.9, 60}, std::nullopt}, Case{{110, 90}, std::nullopt}})
    EXPECT_EQ(hitTestCloudCell(hits, c.point), c.cover) << c.point.x() << "," << c.point.y();
}

TEST_F(CloudProfileChartStateTest, TheBottomBandAlwaysMovesTheMarker) {
  startChartGesture(state, g, {300, g.groundY()});
  EXPECT_EQ(state.markerX, 300) << "the ground line belongs to the band";
  EXPECT_FALSE(state.draggingBase);
  startChartGesture(state, g, {320, g.groundY() - 0.5});
  EXPECT_TRUE(state.draggingBase) << "just above it is the sky";
  // The drag began in the sky but has now entered the band, where the marker follows the finger
  // and the base line keeps its last height.
  updateChartGesture(state, g, data, {410, bandY()}, findTime);
  EXPECT_EQ(state.markerX, 410) << "also while the base line is dragged";
  EXPECT_EQ(state.baseLineY, g.groundY() - 0.5) << "the line stays";
}

TEST_F(CloudProfileChartStateTest, ABaseLineIsGrabbedWithinPadAndKeepsItsDistanceFromTheFinger) {
  state.baseLineY = 200;
  startChartGesture(state, g, {400, 200 + g.pad});
  EXPECT_FALSE(state.draggingBase) << "pad away is too far";
  EXPECT_FALSE(state.selectedCover);
  // The finger lands pad - 1 above the line, within reach. That gap is kept as the offset: 200 -
  // (200 - pad + 1) = pad - 1.
  startChartGesture(state, g, {400, 200 - g.pad + 1});
  ASSERT_TRUE(state.draggingBase);
  EXPECT_EQ(state.baseLineY, 200 - g.pad + 1) << "drawn at the finger until it moves";
  EXPECT_DOUBLE_EQ(*state.baseDragOffset, g.pad - 1);
  // Once the finger moves, the offset is added back, so a finger at 150 puts the line at 150 + pad
  // - 1.
  updateChartGesture(state, g, data, {420, 150}, findTime);
  EXPECT_DOUBLE_EQ(*state.baseLineY, 150 + g.pad - 1);
  EXPECT_EQ(state.touchX, 420);
}

TEST_F(CloudProfileChartStateTest, WithoutABaseLineACellShowsItsCoverAndEmptySkyStartsALine) {
  // The cell spans x 300 to 330 and y 100 to 140, so both touches below fall inside it while (500,
  // 250) misses it.
  state.cellHits = {{QRectF(300, 100, 30, 40), 72}};
  startChartGesture(state, g, {310, 120});
  EXPECT_EQ(state.selectedCover, 72);
  EXPECT_FALSE(state.draggingBase);
  updateChartGesture(state, g, data, {315, 125}, findTime);
  EXPECT_EQ(state.selectedCover, 72);
  EXPECT_EQ(state.selectedPoint, QPointF(315, 125));
  endChartGesture(state);
  EXPECT_FALSE(state.selectedCover) << "the finger lifted";
  EXPECT_FALSE(state.selectedPoint);
  EXPECT_FALSE(state.baseLineY);

  startChartGesture(state, g, {500, 250});
  EXPECT_TRUE(state.draggingBase);
  EXPECT_EQ(state.baseLineY, 250);
  EXPECT_EQ(state.baseDragOffset, 0);
}

TEST_F(CloudProfileChartStateTest, SunriseDragAt111KmGivesTheSunbeamOfMinusOneDegree) {
  startChartGesture(state, g, {500, 250});
  // One degree of the Earth's circumference is about 111.2 km, so a point 111 km ahead gives an
  // angle of very nearly one degree, negative for a sun below the horizon.
  updateChartGesture(state, g, data, {g.distanceToX(111), 240}, findTime);
  ASSERT_TRUE(state.sunbeamAngle);
  EXPECT_NEAR(*state.sunbeamAngle, -1.0, 0.01);
  ASSERT_EQ(searchedAngles.size(), 1u);
  EXPECT_EQ(state.sunbeamTime, DateTime::utc(2027, 3, 20, 5, 0));
  EXPECT_EQ(endChartGesture(state), DateTime::utc(2027, 3, 20, 5, 0)) << "the planning time takes it";
  EXPECT_FALSE(state.sunbeamAngle);
  EXPECT_FALSE(state.sunbeamTime);
  EXPECT_FALSE(state.draggingBase);
  EXPECT_EQ(state.baseLineY, 240) << "the line and touch stay";
  EXPECT_TRUE(state.touchX);
}

TEST_F(CloudProfileChartStateTest, TimeSubjectsDragTheBaseLineWithoutSunbeamOrPlanningTime) {
  // Setting a subject marks the data as a time subject's: the same drag still moves the line but
  // searches for no time.
  data.subject = CloudProfileSubject::moon;
  startChartGesture(state, g, {500, 250});
  updateChartGesture(state, g, data, {g.distanceToX(111), 240}, findTime);
  EXPECT_EQ(state.baseLineY, 240);
  EXPECT_FALSE(state.sunbeamAngle);
  EXPECT_TRUE(searchedAngles.empty());
  EXPECT_FALSE(endChartGesture(state));
}

TEST_F(CloudProfileChartStateTest, PinchZoomsAbove115AndClearingKeepsTheZoom) {
  // The limit itself does not zoom: 1.15 leaves the chart as it was and 1.16 zooms it.
  scaleChartGesture(state, 1.15);
  EXPECT_FALSE(state.zoomed);
  scaleChartGesture(state, 1.16);
  EXPECT_TRUE(state.zoomed);
  scaleChartGesture(state, 0.9);
  EXPECT_FALSE(state.zoomed);
  toggleChartZoom(state);
  EXPECT_TRUE(state.zoomed);
  EXPECT_EQ(buildCloudProfileLayout(data, 900, 520, 12, true, state.zoomed).maxDistanceKm, 750);

  // Every selection field gets a value first, so a field the clearing misses would show up.
  state.baseLineY = 1;
  state.touchX = 2;
  state.markerX = 3;
  state.selectedCover = 4;
  state.selectedPoint = QPointF(5, 6);
  state.draggingBase = true;
  clearChartSelection(state);
  EXPECT_FALSE(state.baseLineY || state.touchX || state.markerX || state.selectedCover || state.selectedPoint);
  EXPECT_FALSE(state.draggingBase);
  EXPECT_TRUE(state.zoomed);
}

}  // namespace
}  // namespace orvane::weather
