/*
 * Checks the rules that decide which map point counts as the camera's location. The tests go step
 * by step: which points are usable at all, how the camera's point is picked for each mode, the
 * scene location it gives way to, the fallback behind that, and the default place at the end.
 * Later sources are handed in as callbacks, so a test can supply them from a lambda and count how
 * often they are asked. An absent point is an empty optional throughout.
 */
#include "viewfinder/scene_loading/core/camera_location_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace orvane::viewfinder {
namespace {

using common::GeoPoint;
using Place = std::optional<GeoPoint>;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Validity and usability are separate questions. A valid point has finite coordinates, with
// latitude within 90 and longitude within 180 degrees of zero, ends included. A usable one must
// also have a coordinate at least 1 degree from zero, so (0.999, -0.999) is valid but not usable.
TEST(CameraLocationRulesTest, APointIsUsableWhenValidAndNotNearNullIsland) {
  struct Case {
    Place point;
    bool valid;
    bool usable;
  };
  const Case cases[] = {
      {std::nullopt, false, false},
      {GeoPoint{0, 0}, true, false},
      {GeoPoint{0.999, -0.999}, true, false},
      {GeoPoint{-0.5, 0.3}, true, false},
      // One coordinate at 1 degree is enough to count as set.
      {GeoPoint{1.0, 0.5}, true, true},
      {GeoPoint{0.5, -1.0}, true, true},
      {GeoPoint{0.2, 120}, true, true},
      {GeoPoint{90, 180}, true, true},
      {GeoPoint{-90, -180}, true, true},
      {GeoPoint{90.0001, 10}, false, false},
      {GeoPoint{95, 10}, false, false},
      {GeoPoint{10, -180.0001}, false, false},
      {GeoPoint{kNan, 10}, false, false},
      {GeoPoint{10, kInf}, false, false},
  };
  for (const Case& c : cases) {
    const std::string label = c.point ? common::pointText(*c.point) : "none";
    EXPECT_EQ(isUsablePlace(c.point), c.usable) << label;
    // Invalid rows expect an empty optional rather than their own point. That also keeps the NaN
    // row meaningful, since NaN compares unequal even to itself.
    EXPECT_EQ(validPointOrNothing(c.point), c.valid ? c.point : std::nullopt) << label;
  }
}

TEST(CameraLocationRulesTest, TheCameraLocationTakesTheFirstSourceOfItsMode) {
  // The places all differ, so comparing the result with one of them tells which source was chosen.
  const GeoPoint drag{46.1, 7.2};
  const GeoPoint pin{46.2, 7.3};
  const GeoPoint own{46.3, 7.4};
  const GeoPoint panorama{46.4, 7.5};
  const GeoPoint scene{46.5, 7.6};
  // Latitude 95 is out of range. An invalid point at the chosen source leads straight to the scene
  // location, not to the next source: the aerial row with an invalid pin ignores the page's valid
  // point.
  const GeoPoint invalid{95, 7};
  struct Case {
    const char* label;
    CameraLocationInputs inputs;
    Place expected;
  };
  const Case cases[] = {
      {"a followed drag wins over every mode",
       {.dragCameraPoint = drag,
        .aerialMode = true,
        .cameraPin = pin,
        .cameraPoint = own,
        .streetViewShown = true,
        .streetViewPlace = panorama},
       drag},
      {"an invalid drag position gives way to the scene location",
       {.dragCameraPoint = invalid, .cameraPin = pin, .cameraPoint = own},
       scene},
      {"aerial: the camera pin", {.aerialMode = true, .cameraPin = pin, .cameraPoint = own}, pin},
      {"aerial without a pin: the page's point", {.aerialMode = true, .cameraPoint = own}, own},
      {"aerial with neither", {.aerialMode = true}, scene},
      {"aerial with an invalid pin", {.aerialMode = true, .cameraPin = invalid, .cameraPoint = own}, scene},
      {"aerial ignores the street view",
       {.aerialMode = true, .cameraPoint = own, .streetViewShown = true, .streetViewPlace = panorama},
       own},
      {"ready street view: the panorama's place",
       {.cameraPin = pin, .cameraPoint = own, .streetViewShown = true, .streetViewPlace = panorama},
       panorama},
      {"street view without a place yet: the page's point", {.cameraPoint = own, .streetViewShown = true}, own},
      {"a place from a street view not shown is ignored", {.cameraPoint = own, .streetViewPlace = panorama}, own},
      {"an invalid panorama place", {.cameraPoint = own, .streetViewShown = true, .streetViewPlace = invalid}, scene},
      {"the page's point, not the pin", {.cameraPin = pin, .cameraPoint = own}, own},
      {"no point of the page", {.cameraPin = pin}, scene},
      {"an invalid point of the page", {.cameraPoint = GeoPoint{kNan, 7}}, scene},
  };
  for (const Case& c : cases) {
    int sceneAsked = 0;
    // The scene location comes from a callback that counts its calls, because the rule asks for it
    // lazily.
    const Place chosen = chooseCameraLocation(c.inputs, [&]() -> Place {
      ++sceneAsked;
      return scene;
    });
    EXPECT_EQ(chosen, c.expected) << c.label;
    // The callback must run exactly once when the scene location is the answer and not at all when
    // an earlier source supplies it.
    EXPECT_EQ(sceneAsked, c.expected == Place(scene) ? 1 : 0) << c.label;
  }
}

TEST(CameraLocationRulesTest, TheCameraLocationIsMissingWhenTheSceneLocationIs) {
  EXPECT_EQ(chooseCameraLocation({}, [] { return Place(); }), std::nullopt);
}

TEST(CameraLocationRulesTest, TheSceneLocationIsAValidCameraPinElseTheFallback) {
  const GeoPoint fallback{51.5, -0.1};
  const auto fallbackOf = [&] { return Place(fallback); };
  EXPECT_EQ(sceneLocationOf(GeoPoint{47.1, 8.2}, fallbackOf), Place(GeoPoint{47.1, 8.2}));
  // A pin near null island is still a placed pin.
  EXPECT_EQ(sceneLocationOf(GeoPoint{0.2, 0.3}, fallbackOf), Place(GeoPoint{0.2, 0.3}));
  // Latitude -91 makes the pin invalid, which is treated like having no pin.
  EXPECT_EQ(sceneLocationOf(GeoPoint{-91, 8.2}, fallbackOf), Place(fallback));
  EXPECT_EQ(sceneLocationOf(std::nullopt, fallbackOf), Place(fallback));
  EXPECT_EQ(sceneLocationOf(std::nullopt, [] { return Place(); }), std::nullopt);
}

// Without a map target the result is empty, even with a usable service point. With one, the order
// is target, service point, default place, and the first usable one wins: (0.5, 0.5) and (0.3,
// -0.2) are both skipped, which leaves home.
TEST(CameraLocationRulesTest, TheFallbackSkipsUnusablePlacesAndNeedsAnAttachedMap) {
  const GeoPoint home{47.3769, 8.5417};
  const auto defaultPlace = [&] { return home; };
  struct Case {
    const char* label;
    Place mapTarget;
    Place service;
    Place expected;
  };
  const Case cases[] = {
      {"no attached map view", std::nullopt, GeoPoint{45, 6}, std::nullopt},
      {"the map's target", GeoPoint{45, 6}, GeoPoint{44, 5}, GeoPoint{45, 6}},
      {"a target near null island: the service's point", GeoPoint{0.5, 0.5}, GeoPoint{44, 5}, GeoPoint{44, 5}},
      {"an invalid target: the service's point", GeoPoint{kNan, 0}, GeoPoint{44, 5}, GeoPoint{44, 5}},
      {"both near null island: the default place", GeoPoint{0.5, 0.5}, GeoPoint{0.3, -0.2}, home},
      {"an unknown device position (0, 0)", GeoPoint{0, 0.9}, GeoPoint{0, 0}, home},
      {"a target one degree off null island", GeoPoint{1, 0}, GeoPoint{44, 5}, GeoPoint{1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fallbackLocationOf(c.mapTarget, c.service, defaultPlace), c.expected) << c.label;
  }
}

// The flag overrides the city completely, so both Zürich and London give the same Beijing point.
// With the flag off, the city's own centre is returned unchanged.
TEST(CameraLocationRulesTest, MainlandChinaGetsBeijingWhateverTheCity) {
  const DefaultCity zurich{"Zürich", 47.3769, 8.5417};
  EXPECT_EQ(defaultPlaceOf(true, zurich), (GeoPoint{39.9042, 116.4074}));
  EXPECT_EQ(defaultPlaceOf(true, kLondon), (GeoPoint{39.9042, 116.4074}));
  EXPECT_EQ(defaultPlaceOf(false, zurich), (GeoPoint{47.3769, 8.5417}));
  EXPECT_EQ(defaultPlaceOf(false, kLondon), (GeoPoint{51.5074, -0.1278}));
}

}  // namespace
}  // namespace orvane::viewfinder
