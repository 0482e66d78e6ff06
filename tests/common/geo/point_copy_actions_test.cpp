#include "common/geo/point_copy_actions.h"

#include <gtest/gtest.h>

#include "common/geo/geodesy.h"

namespace orvane::common {
namespace {

TEST(PointCopyActions, BlankNamesCopyCoordinatesAtOnce) {
  EXPECT_TRUE(pointCopyMenuEntries("   ", "1.000000, 2.000000").empty());
  EXPECT_TRUE(pointCopyMenuEntries("\u3000\t", "x").empty());
  const auto entries = pointCopyMenuEntries("  Half Dome ", "37.746, -119.533");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].value, PointCopyChoice::coordinates);
  EXPECT_EQ(entries[0].titleKey, "hmap_copy_coordinates");
  EXPECT_EQ(entries[0].subtitle, "37.746, -119.533");
  EXPECT_EQ(entries[1].value, PointCopyChoice::name);
  EXPECT_EQ(entries[1].titleKey, "hmap_copy_name");
  EXPECT_EQ(entries[1].subtitle, "Half Dome");
  EXPECT_EQ(pointCopyText(PointCopyChoice::name, "  Half Dome ", "c"), "Half Dome");
  EXPECT_EQ(pointCopyText(PointCopyChoice::coordinates, "  Half Dome ", "c"), "c");
}

TEST(ScenePinEntry, PrefillTexts) {
  EXPECT_EQ(scenePinValueText(12.5), "12.5");
  EXPECT_EQ(scenePinValueText(3), "3");
  EXPECT_EQ(scenePinValueText(3.004), "3");
  EXPECT_EQ(scenePinValueText(0.126), "0.13");
  EXPECT_EQ(scenePinValueText(350), "350");
}

TEST(ScenePinEntry, ValuesOfferedForEditing) {
  EXPECT_EQ(scenePinValueToEdit(ScenePinField::azimuth, {1000, -10}, false), 350);
  EXPECT_EQ(scenePinValueToEdit(ScenePinField::distance, {2500, 10}, false), 2.5);
  EXPECT_NEAR(scenePinValueToEdit(ScenePinField::distance, {1609.344, 10}, true), 1, 1e-6);
  EXPECT_EQ(scenePinValueText(scenePinValueToEdit(ScenePinField::distance, {1609.344, 10}, true)), "1");
}

TEST(ScenePinEntry, NewScenePinKeepsTheOtherValue) {
  const GeoPoint camera{46.5, 7.9};
  const GeoPoint scene = destinationPoint(camera, 5000, 120);
  const ScenePinMeasure measure = measureScenePin(camera, scene);
  EXPECT_NEAR(measure.distanceMetres, 5000, 1e-4);
  EXPECT_NEAR(measure.bearingDegrees, 120, 1e-9);

  const GeoPoint twoMiles = scenePinAfterEdit(camera, ScenePinField::distance, measure, 2, true);
  EXPECT_NEAR(geodesicDistance(camera, twoMiles), 3218.7, 0.1);
  EXPECT_NEAR(vincentyBearing(camera, twoMiles), 120, 1e-6);

  const GeoPoint turned = scenePinAfterEdit(camera, ScenePinField::azimuth, measure, 45, false);
  EXPECT_NEAR(geodesicDistance(camera, turned), 5000, 1e-4);
  EXPECT_NEAR(vincentyBearing(camera, turned), 45, 1e-6);
}

}  // namespace
}  // namespace orvane::common
