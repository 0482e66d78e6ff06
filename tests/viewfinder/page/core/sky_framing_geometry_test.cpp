#include "viewfinder/page/core/sky_framing_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace orvane::viewfinder {
namespace {

constexpr double kDeg = std::numbers::pi / 180;

double atanDeg(double y, double x) { return std::atan2(y, x) / kDeg; }

// A level rectilinear camera looking north: a picture point dx right of and
// dy above the centre sees azimuth atan(dx / f) and altitude
// atan(dy / hypot(dx, f)), f being half the height over tan(fov / 2).
double focalOf(double height, double fovDeg) { return height / 2 / std::tan(fovDeg * kDeg / 2); }

SkyFrameOverlay levelOverlay(double width, double height, double fovDeg) {
  SkyFrameOverlay overlay;
  overlay.size = {width, height};
  overlay.pose.fieldOfView = fovDeg * kDeg;
  return overlay;
}

void expectPoint(PlanePoint actual, PlanePoint expected, const std::string& name, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << name;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << name;
}

TEST(SkyFramingGeometry, QuarterTurnTablesBothWays) {
  const ViewportSize size{900, 600};
  const double w = 900;
  const double h = 600;
  const double x = 200;
  const double y = 150;
  // The display step within W x H, then (frame not turned) nothing more.
  const PlanePoint display[] = {{x, y}, {h - y, x}, {w - x, h - y}, {y, w - x}};
  // The frame step within W x H (display not turned).
  const PlanePoint frame[] = {{x, y}, {y, w - x}, {w - x, h - y}, {h - y, x}};
  const PlanePoint undoDisplay[] = {{x, y}, {y, h - x}, {w - x, h - y}, {w - y, x}};
  const PlanePoint undoFrame[] = {{x, y}, {w - y, x}, {w - x, h - y}, {y, h - x}};
  for (int turns = 0; turns < 4; ++turns) {
    const std::string name = std::to_string(turns);
    expectPoint(toProjectionPoint({x, y}, size, {turns, 0}), display[turns], "display " + name);
    expectPoint(toProjectionPoint({x, y}, size, {0, turns}), frame[turns], "frame " + name);
    expectPoint(toOverlayPoint({x, y}, size, {turns, 0}), undoDisplay[turns], "undo display " + name);
    expectPoint(toOverlayPoint({x, y}, size, {0, turns}), undoFrame[turns], "undo frame " + name);
  }
  // After a sideways display turn the frame step works in the swapped size
  // (W1 = H, H1 = W): (H - y, x), then (W1 - x', H1 - y').
  expectPoint(toProjectionPoint({x, y}, size, {1, 2}), {y, w - x}, "display 1, frame 2");
  // Every pair of turns comes back, counts taken modulo 4 (negative too).
  for (int d = -1; d < 6; ++d) {
    for (int f = -1; f < 6; ++f) {
      const OverlayOrientation orientation{d, f};
      const std::string name = std::to_string(d) + "/" + std::to_string(f);
      expectPoint(toOverlayPoint(toProjectionPoint({x, y}, size, orientation), size, orientation), {x, y}, name);
      expectPoint(toProjectionPoint({x, y}, size, orientation),
                  toProjectionPoint({x, y}, size, {((d % 4) + 4) % 4, ((f % 4) + 4) % 4}), name + " modulo 4");
    }
  }
  // The overlay's top-left corner, display turned once: (H, 0) and back.
  expectPoint(toProjectionPoint({0, 0}, size, {1, 0}), {h, 0}, "corner");
  expectPoint(toOverlayPoint({h, 0}, size, {1, 0}), {0, 0}, "corner back");
}

TEST(SkyFramingGeometry, ProjectionSizeAndBottomInsetFollowTheTurns) {
  const ViewportSize size{900, 600};
  struct Case {
    OverlayOrientation orientation;
    ViewportSize projection;
    double inset;
  } cases[] = {
      {{0, 0}, {900, 600}, 50}, {{1, 0}, {600, 900}, 12}, {{2, 0}, {900, 600}, 50}, {{3, 0}, {600, 900}, 12},
      {{0, 1}, {600, 900}, 50}, {{1, 1}, {900, 600}, 12}, {{2, 3}, {600, 900}, 50}, {{-1, 0}, {600, 900}, 12},
  };
  for (const Case& c : cases) {
    SkyFrameOverlay overlay;
    overlay.size = size;
    overlay.orientation = c.orientation;
    overlay.bottomInset = 50;
    const std::string name =
        std::to_string(c.orientation.displayQuarterTurns) + "/" + std::to_string(c.orientation.frameQuarterTurns);
    EXPECT_EQ(projectionViewportSize(size, c.orientation), c.projection) << name;
    EXPECT_EQ(overlayBottomInset(overlay), c.inset) << name;
  }
}

TEST(SkyFramingGeometry, TurnedOverlaysSeeThePoseAtTheirCentreAndRoundTripDirections) {
  for (int d = 0; d < 4; ++d) {
    for (int f = 0; f < 4; ++f) {
      SkyFrameOverlay overlay = levelOverlay(900, 600, 50);
      overlay.orientation = {d, f};
      overlay.pose.heading = 40 * kDeg;
      overlay.pose.pitch = 12 * kDeg;
      const ViewProjection projection = overlayProjection(overlay);
      const std::string name = std::to_string(d) + "/" + std::to_string(f);
      const std::optional<AzAlt> centre =
          unprojectOverlayPoint({450, 300}, overlay.size, overlay.orientation, projection);
      ASSERT_TRUE(centre) << name;
      EXPECT_NEAR(centre->azimuth, 40, 1e-9) << name;
      EXPECT_NEAR(centre->altitude, 12, 1e-9) << name;
      const std::optional<AzAlt> seen =
          unprojectOverlayPoint({200, 150}, overlay.size, overlay.orientation, projection);
      ASSERT_TRUE(seen) << name;
      const std::optional<PlanePoint> back =
          projectToOverlay(seen->azimuth, seen->altitude, overlay.size, overlay.orientation, projection);
      ASSERT_TRUE(back) << name;
      expectPoint(*back, {200, 150}, name, 1e-6);
    }
  }
  // Behind a rectilinear camera there is nothing to draw.
  const SkyFrameOverlay overlay = levelOverlay(900, 600, 50);
  EXPECT_FALSE(projectToOverlay(180, 0, overlay.size, overlay.orientation, overlayProjection(overlay)));
}

TEST(SkyFramingGeometry, FrameCentreDefaultsAndClamps) {
  struct Case {
    const char* name;
    double width, height, inset;
    int display;
    std::optional<PlanePoint> fraction;
    PlanePoint expected;
  } cases[] = {
      {"no fraction: 50 % across, 38 % down", 1000, 500, 0, 0, std::nullopt, {500, 190}},
      {"kept above the bottom inset", 1000, 500, 400, 0, std::nullopt, {500, 73}},
      {"a sideways display keeps only 12 px", 1000, 500, 400, 1, std::nullopt, {500, 190}},
      {"narrower than 54 px pins x to 27", 40, 500, 0, 0, std::nullopt, {27, 190}},
      {"lower than 54 px pins y to 27", 1000, 40, 0, 0, std::nullopt, {500, 27}},
      {"top-left corner", 1000, 500, 100, 0, PlanePoint{0, 0}, {27, 27}},
      {"bottom-right corner", 1000, 500, 100, 0, PlanePoint{1, 1}, {973, 373}},
      {"inside, kept", 1000, 500, 100, 0, PlanePoint{0.25, 0.5}, {250, 250}},
  };
  for (const Case& c : cases) {
    SkyFrameOverlay overlay = levelOverlay(c.width, c.height, 50);
    overlay.bottomInset = c.inset;
    overlay.orientation.displayQuarterTurns = c.display;
    StoredSkyFrame stored;
    stored.centreFraction = c.fraction;
    expectPoint(frameCentre(stored, overlay), c.expected, c.name);
  }
}

TEST(SkyFramingGeometry, MeasuresARectangleOnTheSkyAcrossNorth) {
  // Centred on north, the left edge lies near azimuth 359 and the right one
  // near 1: the extent is the small difference across the wrap. The
  // vertical edges see one azimuth all along; the horizontal ones see their
  // lowest altitude at the corners.
  const SkyFrameOverlay overlay = levelOverlay(1200, 800, 60);
  const double f = focalOf(800, 60);
  const double a = 150;
  const double b = 90;
  const PlaneRect rect{600 - a, 400 - b, 2 * a, 2 * b};
  const FrameHalfSize extents = measureFramingExtents(rect, overlay, overlayProjection(overlay), 0, 0);
  EXPECT_NEAR(extents.width, atanDeg(a, f), 1e-9);
  EXPECT_NEAR(extents.height, atanDeg(b, std::hypot(a, f)), 1e-9);

  const SkyFraming framing = skyFramingForRect(rect, overlay);
  EXPECT_NEAR(framing.centreAzimuth, 0, 1e-9);
  EXPECT_NEAR(framing.centreAltitude, 0, 1e-9);
  EXPECT_NEAR(framing.halfWidth, atanDeg(a, f), 1e-9);
  EXPECT_NEAR(framing.halfHeight, atanDeg(b, std::hypot(a, f)), 1e-9);
  EXPECT_TRUE(framing.rectangular);
  EXPECT_TRUE(framing.wholeDisc);
}

TEST(SkyFramingGeometry, ARectangleOffTheFisheyeTakesThePoseAndTheLeastExtents) {
  // A 180-degree fisheye on a 200 px high overlay shows nothing beyond about
  // 122 px from its centre; the rectangle lies far outside that.
  SkyFrameOverlay overlay;
  overlay.size = {4000, 200};
  overlay.pose.projection = ViewProjectionKind::fisheye;
  overlay.pose.fieldOfView = std::numbers::pi;
  overlay.pose.heading = -30 * kDeg;
  overlay.pose.pitch = 10 * kDeg;
  const PlaneRect rect{3000, 20, 500, 100};
  EXPECT_EQ(measureFramingExtents(rect, overlay, overlayProjection(overlay), 0, 0), (FrameHalfSize{0, 0}));
  const SkyFraming framing = skyFramingForRect(rect, overlay);
  EXPECT_NEAR(framing.centreAzimuth, 330, 1e-9);
  EXPECT_NEAR(framing.centreAltitude, 10, 1e-9);
  EXPECT_EQ(framing.halfWidth, 0.02);
  EXPECT_EQ(framing.halfHeight, 0.02);
}

TEST(SkyFramingGeometry, HalfSizeLimitsFromPixelsAndFromTheSky) {
  // With the frame centred on the line of sight, 0.28 degrees of azimuth is
  // f tan(0.28) px; the probe's top edge sees its lowest altitude at the
  // corners, so the height is scaled by 0.28 / atan(j / hypot(g, f)).
  const auto skyMinimum = [](double height, double fovDeg) {
    const double f = focalOf(height, fovDeg);
    const double g = f * std::tan(0.28 * kDeg);
    const double j = g * 0.28 / atanDeg(g, std::hypot(g, f));
    return FrameHalfSize{g, j};
  };
  const FrameHalfSize narrow = skyMinimum(800, 3);
  const FrameHalfSize tiny = skyMinimum(200, 0.5);
  ASSERT_GT(narrow.width, 36);
  ASSERT_GT(narrow.width, 49);
  ASSERT_GT(tiny.height, 96);
  struct Case {
    const char* name;
    double width, height, fovDeg;
    FrameHalfSizeLimits expected;
  } cases[] = {
      {"a wide view: 36 px and 0.46 / 0.35 of the overlay", 1200, 800, 60, {36, 36, 552, 280}},
      {"a narrow view: 0.28 degrees of sky", 1200, 800, 3, {narrow.width, narrow.height, 552, 280}},
      {"the sky needs more than 0.46 of the width: at most 0.49", 100, 800, 3, {49, narrow.height, 49, 280}},
      {"the sky needs more than 0.35 of the height: at most 0.48", 1200, 200, 0.5, {tiny.width, 96, 552, 96}},
  };
  for (const Case& c : cases) {
    const SkyFrameOverlay overlay = levelOverlay(c.width, c.height, c.fovDeg);
    StoredSkyFrame stored;
    stored.centreFraction = PlanePoint{0.5, 0.5};
    const FrameHalfSizeLimits limits = frameHalfSizeLimits(stored, overlay);
    EXPECT_NEAR(limits.minWidth, c.expected.minWidth, 1e-6) << c.name;
    EXPECT_NEAR(limits.minHeight, c.expected.minHeight, 1e-6) << c.name;
    EXPECT_NEAR(limits.maxWidth, c.expected.maxWidth, 1e-9) << c.name;
    EXPECT_NEAR(limits.maxHeight, c.expected.maxHeight, 1e-9) << c.name;
    // A frame resized to half a pixel comes up to the minimum, a huge one
    // down to the maximum.
    stored.halfWidth = 0.5;
    stored.halfHeight = 0.5;
    EXPECT_NEAR(frameHalfWidth(stored, overlay), c.expected.minWidth, 1e-6) << c.name;
    EXPECT_NEAR(frameHalfHeight(stored, overlay), c.expected.minHeight, 1e-6) << c.name;
    stored.halfWidth = 1e6;
    stored.halfHeight = 1e6;
    EXPECT_NEAR(frameHalfWidth(stored, overlay), c.expected.maxWidth, 1e-9) << c.name;
    EXPECT_NEAR(frameHalfHeight(stored, overlay), c.expected.maxHeight, 1e-9) << c.name;
  }
}

TEST(SkyFramingGeometry, NoSkyMinimumWhereTheCentreSeesNoSky) {
  // The frame's centre, 27 px from the left of a wide fisheye overlay, is
  // far beyond the picture's circle.
  SkyFrameOverlay overlay;
  overlay.size = {4000, 200};
  overlay.pose.projection = ViewProjectionKind::fisheye;
  overlay.pose.fieldOfView = std::numbers::pi;
  StoredSkyFrame stored;
  stored.centreFraction = PlanePoint{0, 0.5};
  EXPECT_EQ(minimumFrameHalfSize(stored, overlay), (FrameHalfSize{0, 0}));
  const FrameHalfSizeLimits limits = frameHalfSizeLimits(stored, overlay);
  EXPECT_EQ(limits.minWidth, 36);
  EXPECT_EQ(limits.minHeight, 36);
}

TEST(SkyFramingGeometry, CurrentFrameAndItsResizeHandle) {
  const SkyFrameOverlay overlay = levelOverlay(1200, 800, 60);
  StoredSkyFrame stored;
  stored.centreFraction = PlanePoint{0.25, 0.5};
  stored.halfWidth = 100;
  stored.halfHeight = 60;
  const PlaneRect frame = currentFrameRect(stored, overlay);
  EXPECT_EQ(frame, (PlaneRect{200, 340, 200, 120}));
  EXPECT_EQ(resizeHandleRect(frame), (PlaneRect{364, 424, 72, 72}));
}

TEST(SkyFramingGeometry, FramingBackToARectangle) {
  // A framing of az 0 ± u, alt 0 ± t on the level view: its corners lie
  // f tan(u) across and f tan(t) / cos(u) up from the centre.
  const SkyFrameOverlay overlay = levelOverlay(1200, 800, 60);
  const double f = focalOf(800, 60);
  const std::optional<PlaneRect> rect = rectForSkyFraming(common::editorFraming(0, 0, 10, 6), overlay);
  ASSERT_TRUE(rect);
  const double halfWidth = f * std::tan(10 * kDeg);
  const double halfHeight = f * std::tan(6 * kDeg) / std::cos(10 * kDeg);
  EXPECT_NEAR(rect->x, 600 - halfWidth, 1e-6);
  EXPECT_NEAR(rect->y, 400 - halfHeight, 1e-6);
  EXPECT_NEAR(rect->width, 2 * halfWidth, 1e-6);
  EXPECT_NEAR(rect->height, 2 * halfHeight, 1e-6);

  // A tiny framing is shown 40 px across, on its centre.
  const std::optional<PlaneRect> tiny = rectForSkyFraming(common::editorFraming(0, 0, 0.02, 0.02), overlay);
  ASSERT_TRUE(tiny);
  EXPECT_NEAR(tiny->centreX(), 600, 1e-6);
  EXPECT_NEAR(tiny->centreY(), 400, 1e-6);
  EXPECT_EQ(tiny->width, 40);
  EXPECT_EQ(tiny->height, 40);

  // Behind the camera nothing can be shown.
  EXPECT_FALSE(rectForSkyFraming(common::editorFraming(180, 0, 10, 10), overlay));
}

TEST(SkyFramingGeometry, AFramingPastTheZenithIsShownUpToTheZenith) {
  // Looking north 60 degrees up, the zenith is the highest of the framing's
  // points once its upper altitude (80 + 20) is held at 90; at 100 degrees
  // the point would lie beyond the zenith, higher on the screen.
  SkyFrameOverlay overlay = levelOverlay(1200, 800, 100);
  overlay.pose.pitch = 60 * kDeg;
  const ViewProjection projection = overlayProjection(overlay);
  const std::optional<PlanePoint> zenith = projectAltAz(projection, 0, 90);
  const std::optional<PlanePoint> beyond = projectAltAz(projection, 180, 80);
  ASSERT_TRUE(zenith && beyond);
  ASSERT_LT(beyond->y, zenith->y - 10);
  const std::optional<PlaneRect> rect = rectForSkyFraming(common::editorFraming(0, 80, 10, 20), overlay);
  ASSERT_TRUE(rect);
  EXPECT_NEAR(rect->y, zenith->y, 1e-6);
}

TEST(SkyFramingGeometry, TheCacheKeyChangesWithEveryInput) {
  SkyFrameOverlay base = levelOverlay(1200, 800, 60);
  base.pose.heading = 0.5;
  base.pose.pitch = 0.1;
  const std::string key = framingCacheKey(base);
  const std::function<void(SkyFrameOverlay&)> changes[] = {
      [](SkyFrameOverlay& o) { o.size.width = 1201; },
      [](SkyFrameOverlay& o) { o.size.height = 799.5; },
      [](SkyFrameOverlay& o) { o.orientation.displayQuarterTurns = 1; },
      [](SkyFrameOverlay& o) { o.orientation.frameQuarterTurns = 3; },
      [](SkyFrameOverlay& o) { o.pose.heading = std::nextafter(0.5, 1.0); },
      [](SkyFrameOverlay& o) { o.pose.pitch = 0.2; },
      [](SkyFrameOverlay& o) { o.pose.roll = 0.01; },
      [](SkyFrameOverlay& o) { o.pose.fieldOfView = 1; },
      [](SkyFrameOverlay& o) { o.pose.projection = ViewProjectionKind::fisheye; },
      [](SkyFrameOverlay& o) { o.pose.rectilinearZoom = 2; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SkyFrameOverlay changed = base;
    changes[i](changed);
    EXPECT_NE(framingCacheKey(changed), key) << i;
  }
  // Turns count modulo 4; the bottom inset is no input of the framing.
  SkyFrameOverlay same = base;
  same.orientation = {4, -4};
  same.bottomInset = 30;
  EXPECT_EQ(framingCacheKey(same), key);
}

TEST(SkyFramingGeometry, CachedFramingServesOnlyTheInputsItWasMadeFor) {
  SkyFrameOverlay overlay = levelOverlay(1200, 800, 60);
  StoredSkyFrame stored;
  EXPECT_FALSE(isFramingCacheValid(stored, overlay));
  const SkyFraming computed = currentSkyFraming(stored, overlay);
  EXPECT_EQ(computed, skyFramingForRect(currentFrameRect(stored, overlay), overlay));
  EXPECT_FALSE(stored.cachedFraming);

  const SkyFraming pinned = common::editorFraming(123, 4, 5, 6);
  cacheSkyFraming(stored, pinned, overlay);
  EXPECT_TRUE(isFramingCacheValid(stored, overlay));
  EXPECT_EQ(currentSkyFraming(stored, overlay), pinned);

  // Another pose makes it stale without clearing it.
  SkyFrameOverlay turned = overlay;
  turned.pose.heading = 1;
  EXPECT_FALSE(isFramingCacheValid(stored, turned));
  EXPECT_NE(currentSkyFraming(stored, turned), pinned);
  EXPECT_EQ(stored.cachedFraming, pinned);

  cacheSkyFraming(stored, std::nullopt, overlay);
  EXPECT_FALSE(stored.cachedFraming);
  EXPECT_FALSE(stored.cachedKey);
  EXPECT_FALSE(isFramingCacheValid(stored, overlay));
}

TEST(SkyFramingGeometry, StoringAFrameRectangle) {
  SkyFrameOverlay overlay = levelOverlay(1000, 500, 60);
  overlay.bottomInset = 100;
  StoredSkyFrame stored;
  stored.cachedFraming = common::editorFraming(1, 2, 3, 4);
  stored.cachedKey = "kept";
  // The centre (990, 480) is held 27 px inside, above the inset.
  storeFrameRect(stored, {940, 440, 100, 80}, overlay);
  ASSERT_TRUE(stored.centreFraction);
  EXPECT_DOUBLE_EQ(stored.centreFraction->x, 973.0 / 1000);
  EXPECT_DOUBLE_EQ(stored.centreFraction->y, 373.0 / 500);
  EXPECT_EQ(stored.halfWidth, 50);
  EXPECT_EQ(stored.halfHeight, 40);
  EXPECT_EQ(stored.cachedKey, "kept");

  // An overlay without width or height leaves the frame as it was.
  for (const ViewportSize size : {ViewportSize{0, 500}, ViewportSize{1000, 0}}) {
    SkyFrameOverlay empty = overlay;
    empty.size = size;
    const StoredSkyFrame before = stored;
    storeFrameRect(stored, {10, 10, 300, 300}, empty);
    EXPECT_EQ(stored.centreFraction, before.centreFraction);
    EXPECT_EQ(stored.halfWidth, before.halfWidth);
    EXPECT_EQ(stored.halfHeight, before.halfHeight);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
