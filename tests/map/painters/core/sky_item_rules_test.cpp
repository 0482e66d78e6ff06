// The rules behind the sky items of the home map and the camera overlay's comets.
#include <gtest/gtest.h>

#include "map/painters/core/milky_way_band_rules.h"
#include "map/painters/core/sky_marker_rules.h"
#include "map/painters/core/sky_overlay_comets.h"

namespace orvane::map {
namespace {

TEST(SkyMarkerRules, RadiantLevelsByHourlyRate) {
  struct Case {
    double rate;
    int level;
  };
  // Both limits belong to the middle level: 10 and 50 give 2, while 9.9 gives 1 and 50.1 gives 3.
  for (const auto& c : {Case{0, 1}, Case{9.9, 1}, Case{10, 2}, Case{50, 2}, Case{50.1, 3}, Case{120, 3}}) {
    EXPECT_EQ(radiantActivityLevel(c.rate), c.level) << c.rate;
  }
}

TEST(SkyMarkerRules, ColoursByPlanetAndEvent) {
  EXPECT_EQ(planetMarkerColour("Mars"), 0xFFE0492Eu);
  EXPECT_EQ(planetMarkerColour("Pluto"), 0xFFC6B9A8u);
  // A name outside the palette falls back to opaque white.
  EXPECT_EQ(planetMarkerColour("Vulcan"), 0xFFFFFFFFu);
  EXPECT_EQ(riseSetRayColour(EventType::Sunrise), 0xFFFFB71Du);
  EXPECT_EQ(riseSetRayColour(EventType::Moonset), 0xFF0071FCu);
  EXPECT_EQ(riseSetRayColour(EventType::None), 0xFFEEEEEEu);
}

// Two moonrises need different ids, so the time is appended. The sunrise call passes no time and
// gets no suffix.
TEST(SkyMarkerRules, MoonRayIdsCarryTheEventTime) {
  EXPECT_EQ(eventRayId(EventType::Sunrise), "event:Sunrise");
  EXPECT_EQ(eventRayId(EventType::Moonrise, 1700000000000), "event:Moonrise:1700000000000");
  EXPECT_NE(eventRayId(EventType::Moonrise, 1), eventRayId(EventType::Moonrise, 2));
}

TEST(CometsForPass, SplitsAtOneAstronomicalUnitAndDrawsTheNearestLast) {
  const std::vector<CometMarker> comets = {
      {"near", 10, 20, true, 0.4}, {"one", 10, 20, true, 1.0}, {"far", 10, 20, true, 3.0},
      {"down", 10, -5, false, 2.0}, {"mid", 10, 20, true, 0.7},
  };
  const auto names = [](const std::vector<CometMarker>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.name);
    return out;
  };
  // The lower bound is inclusive and the upper one exclusive, so the comet at exactly 1.0 falls
  // into the far pass alone and is not drawn twice. "down", below the horizon, appears in no pass.
  EXPECT_EQ(names(cometsForPass(comets, 1)), (std::vector<std::string>{"far", "one"}));
  EXPECT_EQ(names(cometsForPass(comets, 0, 1)), (std::vector<std::string>{"mid", "near"}));
  EXPECT_EQ(names(cometsForPass(comets)), (std::vector<std::string>{"far", "one", "mid", "near"}));
}

// A list that was never fetched is due at once, and one exactly 6 hours old is due as well. The
// first argument set to true blocks even the very first fetch, so requests do not overlap.
TEST(CometListNeedsFetch, RefetchesAfterSixHoursOnlyWhenIdle) {
  const std::int64_t hour = 3600 * 1000;
  const std::int64_t now = 100 * hour;
  EXPECT_TRUE(cometListNeedsFetch(false, std::nullopt, now));
  EXPECT_FALSE(cometListNeedsFetch(false, now - 5 * hour, now));
  EXPECT_TRUE(cometListNeedsFetch(false, now - 6 * hour, now));
  EXPECT_FALSE(cometListNeedsFetch(true, std::nullopt, now));
  EXPECT_EQ(cometOverlayModeFromName("all"), CometOverlayMode::all);
  // The lookup is case-sensitive, and an unknown name yields no mode instead of a default.
  EXPECT_FALSE(cometOverlayModeFromName("All"));
}

}  // namespace
}  // namespace orvane::map

namespace orvane::map {
namespace {

TEST(NightShadeAlpha, GrowsFromMinusTwelveToMinusEighteen) {
  struct Case {
    bool on;
    double sun;
    int alpha;
  };
  // Linear between the two limits and flat outside them: -15 is halfway, so 204 / 2 = 102, and -40
  // stays at 204. The switch overrides the sun's altitude.
  for (const auto& c : {Case{true, -11.9, 0}, Case{true, -12, 0}, Case{true, -15, 102}, Case{true, -18, 204},
                        Case{true, -40, 204}, Case{false, -40, 0}}) {
    EXPECT_EQ(nightShadeAlpha(c.on, c.sun), c.alpha) << c.sun;
  }
}

TEST(MilkyWayBandAnchors, FindTheCrossingsAroundTheHighestSample) {
  // Altitudes along the loop: below, rising through 0 between samples 1 and 2
  // (azimuths 100 → 110), highest at sample 3, setting between 4 and 5.
  const std::vector<double> samples = {90, -20, 100, -10, 110, 10, 150, 50, 250, 10, 260, -30};
  const auto anchors = milkyWayBandAnchors(150, samples);
  ASSERT_EQ(anchors.size(), 3u);
  EXPECT_NEAR(anchors[0].first, 105, 1e-9);
  EXPECT_EQ(anchors[1], (std::pair<double, double>{150, 50}));
  EXPECT_NEAR(anchors[2].first, 252.5, 1e-9);
  EXPECT_TRUE(milkyWayBandAnchors(0, samples).empty());
  // Without a sample above the horizon there is nothing to anchor, just as with alpha 0 in the
  // line before.
  EXPECT_TRUE(milkyWayBandAnchors(150, {10, -5, 20, -1}).empty());
  // A crossing across north takes the short way round.
  const auto north = milkyWayBandAnchors(150, {350, -10, 10, 10, 40, 30, 60, -5});
  // From 350 to 10 the short way is 20°, and its middle is 0. Averaging the plain numbers would
  // put the crossing at 180, due south.
  ASSERT_EQ(north.size(), 3u);
  EXPECT_NEAR(north[0].first, 0, 1e-9);
}

}  // namespace
}  // namespace orvane::map
