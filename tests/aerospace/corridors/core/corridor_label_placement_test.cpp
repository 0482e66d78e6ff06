#include "aerospace/corridors/core/corridor_label_placement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/corridors/core/corridor_draw_fixture.h"
#include "aerospace/corridors/core/corridor_geodesy.h"

namespace orvane::aerospace {
namespace {

using test::drawPath;
using test::kDegreesPerKm;
using test::straightSections;

double eastKm(const CorridorSection& s) { return s.longitude / kDegreesPerKm; }
double northKm(const CorridorSection& s) { return s.latitude / kDegreesPerKm; }

TEST(CorridorLabelPlacement, ALabelClearOfEveryOtherCorridorStaysAtItsAnchor) {
  // Two parallel corridors 3 km apart: labels 3 km apart and 2.5 km off the other band.
  const std::vector<CorridorDrawPath> paths{drawPath(0, {straightSections(-10, 0, 10, 0, 0.25)}),
                                            drawPath(1, {straightSections(-10, 3, 10, 3, 0.25)})};
  const auto labels = placeCorridorLabels(paths, std::nullopt);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NEAR(eastKm(*labels[0]), 0, 1e-6);
  EXPECT_NEAR(eastKm(*labels[1]), 0, 1e-6);
  EXPECT_NEAR(northKm(*labels[1]), 3, 1e-6);
}

TEST(CorridorLabelPlacement, CoincidingLabelsMoveTheFirstCorridorFirstAndJudgeTheNextAgainstIt) {
  // An east-west and a north-south corridor crossing at their middles, both
  // labelled at the crossing. Segment midpoints are sampled every 0.5 km
  // (88 segments of 0.25 km, every 2nd), at 0.125 + 0.5 k km from the middle.
  const std::vector<CorridorDrawPath> paths{drawPath(0, {straightSections(-11, 0, 11, 0, 0.25)}),
                                            drawPath(1, {straightSections(0, -11, 0, 11, 0.25)})};
  const auto labels = placeCorridorLabels(paths, std::nullopt);
  ASSERT_TRUE(labels[0] && labels[1]);
  // Corridor 0 leaves 2 km from the other label and 1 km beyond its band's
  // 0.5 km half width: the nearest sample at least 2 km from the middle.
  EXPECT_NEAR(eastKm(*labels[0]), 2.125, 0.01);
  EXPECT_NEAR(northKm(*labels[0]), 0, 1e-6);
  // Corridor 1 sits on corridor 0's band; the moved label is already over
  // 2 km away, so 1.5 km off the band is enough (against the unmoved label
  // it would have gone to 2.125 km).
  EXPECT_NEAR(eastKm(*labels[1]), 0, 1e-6);
  EXPECT_NEAR(northKm(*labels[1]), 1.625, 0.01);
}

TEST(CorridorLabelPlacement, NearABandOnlyTheOffsetsAreTriedWhenTheBandIsClear) {
  // Corridor 1 runs parallel 1 km away: its band is clear (0.5 km) but the
  // labels are only 1 km apart, so corridor 0's label slides by an offset.
  const std::vector<CorridorDrawPath> paths{drawPath(0, {straightSections(-10, 0, 10, 0, 0.25)}),
                                            drawPath(1, {straightSections(-10, 1, 10, 1, 0.25)})};
  const auto labels = placeCorridorLabels(paths, std::nullopt);
  // Offsets score min(distance, 2) + 0.25 − 0.001 |offset|: 2 km off needs
  // sqrt(3) km along, so offset −2 (the first of ±2) wins over ±3 and ±5.
  EXPECT_NEAR(eastKm(*labels[0]), -2, 1e-6);
  EXPECT_NEAR(eastKm(*labels[1]), 0, 1e-6) << "already 2.2 km from the moved label";
}

TEST(CorridorLabelPlacement, WithAnObserverTheLabelStartsNearestToIt) {
  const std::vector<CorridorDrawPath> paths{drawPath(0, {straightSections(-10, 0, 10, 0, 0.25)})};
  const auto labels = placeCorridorLabels({paths, common::GeoPoint{5 * kDegreesPerKm, 7 * kDegreesPerKm}});
  EXPECT_NEAR(eastKm(*labels[0]), 7, 1e-3);
}

TEST(CorridorLabelPlacement, ACorridorWithoutSegmentsHasNoLabelAndIsIgnoredByTheOthers) {
  const std::vector<CorridorDrawPath> paths{drawPath(0, {straightSections(-10, 0, 10, 0, 0.25)}), drawPath(1, {})};
  const auto labels = placeCorridorLabels(paths, std::nullopt);
  EXPECT_FALSE(labels[1]);
  EXPECT_NEAR(eastKm(*labels[0]), 0, 1e-6);
  const CorridorPathMeasure m = measureCorridorPath(paths[0]);
  const CorridorLabelClearance c = labelClearance(0, *labels[0], {m, measureCorridorPath(paths[1])}, labels);
  EXPECT_TRUE(std::isinf(c.toLabel));
  EXPECT_TRUE(std::isinf(c.toBand));
}

}  // namespace
}  // namespace orvane::aerospace
