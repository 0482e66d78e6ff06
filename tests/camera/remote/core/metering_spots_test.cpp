#include "camera/remote/core/metering_spots.h"

#include <gtest/gtest.h>

namespace orvane::camera {
namespace {

TEST(MeteringSpots, OnlyASpotThatIsNeitherBlackNorWhiteIsMetered) {
  const struct {
    double brightness;
    bool metered;
  } cases[] = {{8.9, false}, {9, true}, {128, true}, {249, true}, {249.1, false}, {0, false}, {255, false}};
  for (const auto& c : cases) {
    const auto reading = spotReadingOf({c.brightness, 0.25, 0.75, 0.1}, 11.5);
    ASSERT_EQ(reading.has_value(), c.metered) << c.brightness;
    if (!reading) continue;
    EXPECT_EQ(reading->exposureValue, 11.5);
    EXPECT_EQ(reading->brightness, c.brightness);
    EXPECT_EQ(reading->x, 0.25);
    EXPECT_EQ(reading->y, 0.75);
    EXPECT_EQ(reading->radius, 0.1);
  }
}

TEST(MeteringSpots, TheOverlayChangesWithACentreOrABrightnessOnly) {
  const DetectedSpot spot{200, 0.4, 0.6, 0.05};
  const SpotReading reading{10.0, 120, 0.5, 0.5, 0.02};
  auto movedSpot = [&](auto change) {
    DetectedSpot s = spot;
    change(s);
    return s;
  };
  auto movedReading = [&](auto change) {
    SpotReading r = reading;
    change(r);
    return r;
  };
  const struct {
    const char* what;
    std::optional<DetectedSpot> spot;
    std::optional<SpotReading> reading;
    bool changed;
  } cases[] = {
      {"the same", spot, reading, false},
      {"spot radius", movedSpot([](DetectedSpot& s) { s.radius = 0.2; }), reading, false},
      {"exposure value", spot, movedReading([](SpotReading& r) { r.exposureValue = 3; }), false},
      {"reading radius", spot, movedReading([](SpotReading& r) { r.radius = 0.3; }), false},
      {"spot x", movedSpot([](DetectedSpot& s) { s.x = 0.41; }), reading, true},
      {"spot y", movedSpot([](DetectedSpot& s) { s.y = 0.61; }), reading, true},
      {"spot brightness", movedSpot([](DetectedSpot& s) { s.brightness = 201; }), reading, true},
      {"reading x", spot, movedReading([](SpotReading& r) { r.x = 0.1; }), true},
      {"reading y", spot, movedReading([](SpotReading& r) { r.y = 0.1; }), true},
      {"reading brightness", spot, movedReading([](SpotReading& r) { r.brightness = 121; }), true},
      {"spot gone", std::nullopt, reading, true},
      {"reading gone", spot, std::nullopt, true},
  };
  for (const auto& c : cases) EXPECT_EQ(meteringOverlayChanged(c.spot, c.reading, spot, reading), c.changed) << c.what;
  EXPECT_FALSE(meteringOverlayChanged(std::nullopt, std::nullopt, std::nullopt, std::nullopt));
}

}  // namespace
}  // namespace orvane::camera
