/*
 * Checks when shouldRepaintPinSky asks for a new frame, by comparing a scene with an equal one or
 * with one that had a single thing changed. One builder supplies a populated scene, and each test
 * either builds both sides from it or copies one side. The tests hand the same paths object to
 * every build, because a separately made one already counts as a change. The case tables draw the
 * line between fields that must cause a repaint and fields that the comparison leaves out.
 */
#include "map/painters/core/pin_sky_repaint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace orvane::map {
namespace {

// Fills every list that a case below indexes, so that the [0] and [1] accesses there are valid.
// Tilt, bottom inset, hairline, night shade, shadow markers and the core arc keep their defaults.
// The cases that set them count on the default being different, for example on a tilt that is not
// already 5.
PinSkyScene fullScene(std::shared_ptr<const SunMoonPaths> paths) {
  PinSkyScene s;
  s.centre = {200, 300};
  s.mapBearing = 10;
  s.radius = 150;
  // Two rays, so that dropping the last one leaves a shorter list whose remaining entry still
  // matches. Only a comparison of the lengths can tell the two apart.
  s.directionRays = {{"event:Sunrise", 80, 0xFFFFB71D, "Sunrise"}, {"event:Sunset", 280, 0xFFE67903, "Sunset"}};
  s.bandAnchors = {{120, 0}, {180, 40}};
  s.bandAlpha = 120;
  s.bows = {{300, -20, false}};
  // Sector b has no label, so its label case goes from absent to "B". The horizon point has one,
  // and its case covers the opposite step, from a label to none.
  s.sectors = {{"a", 10, 40, 0x80FF0000, "A"}, {"b", 100, 140, 0x8000FF00, std::nullopt}};
  s.horizonPoints = {{"sun-rising", 95, 4.2, 0xFFFFB71D, "4.2\u00B0"}};
  s.paths = std::move(paths);
  s.bodyMarkers = {{.id = "body:sun", .azimuth = 90, .altitude = 10, .bodyKind = SkyBodyKind::sun}};
  s.radiantMarkers = {{.id = "radiant:selected", .azimuth = 40, .altitude = 50, .activityLevel = 2}};
  s.cometMarkers = {{.id = "comet:selected", .azimuth = 200, .altitude = 20}};
  s.planetMarkers = {{.id = "planet:Mars", .azimuth = 150, .altitude = 30, .colour = 0xFFE0492E}};
  s.deepSkyMarkers = {{.id = "deepSky:selected", .azimuth = 250, .altitude = 35}};
  s.starMarkers = {{.id = "star:selected", .azimuth = 20, .altitude = 60, .colour = 0xFFFFFFFF}};
  s.offscreenAnchors = {{"body:sun", {{10, 10}, PlanePoint{400, 400}}}};
  return s;
}

TEST(ShouldRepaintPinSky, EqualRebuildsDoNotRepaint) {
  const auto paths = std::make_shared<const SunMoonPaths>();
  // New lists and a new anchor map with equal content.
  EXPECT_FALSE(shouldRepaintPinSky(fullScene(paths), fullScene(paths)));
  // The band and the text scale take no part.
  auto other = fullScene(paths);
  other.bandAlpha = 0;
  other.bandAnchors.clear();
  other.textScaler = 1.3;
  EXPECT_FALSE(shouldRepaintPinSky(other, fullScene(paths)));
}

TEST(ShouldRepaintPinSky, AnyDrawnDifferenceRepaints) {
  // Shared by both sides of every comparison. The "paths rebuilt" case swaps in a new object with
  // equal default content and still expects a repaint, so the paths are compared by identity and
  // not by value.
  const auto paths = std::make_shared<const SunMoonPaths>();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::pair<const char*, std::function<void(PinSkyScene&)>> changes[] = {
      {"centre", [](PinSkyScene& s) { s.centre.x += 0.5; }},
      {"bearing", [](PinSkyScene& s) { s.mapBearing = 11; }},
      {"tilt", [](PinSkyScene& s) { s.mapTilt = 5; }},
      {"radius", [](PinSkyScene& s) { s.radius = 149; }},
      {"inset", [](PinSkyScene& s) { s.bottomInset = 20; }},
      {"labelsOnly", [](PinSkyScene& s) { s.labelsOnly = true; }},
      {"linesOnly", [](PinSkyScene& s) { s.linesOnly = true; }},
      {"hairline", [](PinSkyScene& s) { s.hairline = 0.5; }},
      {"anchor added", [](PinSkyScene& s) { s.offscreenAnchors["body:moon"] = {{1, 1}, std::nullopt}; }},
      {"anchor renamed", [](PinSkyScene& s) {
         // Same map size and same anchor values under another key, which a comparison of sizes and
         // values alone would miss.
         s.offscreenAnchors = {{"body:moon", {{10, 10}, PlanePoint{400, 400}}}};
       }},
      {"anchor forward", [](PinSkyScene& s) { s.offscreenAnchors["body:sun"].forward.y = 11; }},
      {"anchor backward gone", [](PinSkyScene& s) { s.offscreenAnchors["body:sun"].backward.reset(); }},
      {"bow kind", [](PinSkyScene& s) { s.bows[0].isMoonbow = true; }},
      {"bow added", [](PinSkyScene& s) { s.bows.push_back({1, 2, false}); }},
      {"sectors swapped", [](PinSkyScene& s) { std::swap(s.sectors[0], s.sectors[1]); }},
      {"sector colour", [](PinSkyScene& s) { s.sectors[1].colour = 0x8000FF01; }},
      {"sector label", [](PinSkyScene& s) { s.sectors[1].altitudeLabel = "B"; }},
      {"horizon point moved", [](PinSkyScene& s) { s.horizonPoints[0].altitude = 4.3; }},
      {"horizon point label", [](PinSkyScene& s) { s.horizonPoints[0].altitudeLabel.reset(); }},
      {"horizon point added", [](PinSkyScene& s) { s.horizonPoints.push_back({"moon-setting", 250, 0, 0xFF0071FC}); }},
      {"paths rebuilt", [](PinSkyScene& s) { s.paths = std::make_shared<const SunMoonPaths>(); }},
      {"night shade", [](PinSkyScene& s) { s.nightShade = 102; }},
      {"shadow marker added", [](PinSkyScene& s) { s.shadowMarkers.push_back({300, -20, false}); }},
      {"core arc", [](PinSkyScene& s) { s.coreArc.emplace_back(180, 25); }},
      {"ray label", [](PinSkyScene& s) { s.directionRays[0].label = "Rise"; }},
      {"ray dropped", [](PinSkyScene& s) { s.directionRays.pop_back(); }},
      {"body kind", [](PinSkyScene& s) { s.bodyMarkers[0].bodyKind = SkyBodyKind::moon; }},
      {"body altitude NaN", [nan](PinSkyScene& s) { s.bodyMarkers[0].altitude = nan; }},
      {"radiant level", [](PinSkyScene& s) { s.radiantMarkers[0].activityLevel = 3; }},
      {"comet azimuth", [](PinSkyScene& s) { s.cometMarkers[0].azimuth = 201; }},
      {"planet colour", [](PinSkyScene& s) { s.planetMarkers[0].colour = 0xFF000000; }},
      {"deep-sky id", [](PinSkyScene& s) { s.deepSkyMarkers[0].id = "asteroid:selected"; }},
      {"star kind", [](PinSkyScene& s) { s.starMarkers[0].starKind = SkyStarKind::constellation; }},
  };
  for (const auto& [name, change] : changes) {
    // Starting from a fresh scene keeps the cases independent: one change separates next from the
    // reference, and the printed name tells which one went unnoticed.
    auto next = fullScene(paths);
    change(next);
    EXPECT_TRUE(shouldRepaintPinSky(next, fullScene(paths))) << name;
  }
}

// An id change in the comet or radiant list is ignored, while the same kind of change in the
// deep-sky list above repaints. The comparison therefore differs per list, and one equality over
// all marker fields would break these cases.
TEST(ShouldRepaintPinSky, FieldsAPainterDoesNotDrawPerListAreIgnored) {
  const auto paths = std::make_shared<const SunMoonPaths>();
  const std::pair<const char*, std::function<void(PinSkyScene&)>> ignored[] = {
      {"comet id", [](PinSkyScene& s) { s.cometMarkers[0].id = "comet:other"; }},
      {"radiant id", [](PinSkyScene& s) { s.radiantMarkers[0].id = "radiant:other"; }},
      {"moon phase", [](PinSkyScene& s) { s.bodyMarkers[0].phaseAngle = 40; }},
  };
  for (const auto& [name, change] : ignored) {
    auto next = fullScene(paths);
    change(next);
    EXPECT_FALSE(shouldRepaintPinSky(next, fullScene(paths))) << name;
  }
}

// NaN is unequal even to itself, so a scene that holds one never matches its own copy and keeps
// asking for a repaint until the value is a number again.
TEST(ShouldRepaintPinSky, AMarkerThatIsNotANumberRepaintsEveryTime) {
  const auto paths = std::make_shared<const SunMoonPaths>();
  auto a = fullScene(paths);
  a.planetMarkers[0].altitude = std::nan("");
  // The copy shares the paths pointer as well, which leaves the NaN altitude as the only possible
  // cause of the repaint.
  auto b = a;
  EXPECT_TRUE(shouldRepaintPinSky(a, b));
}

}  // namespace
}  // namespace orvane::map
