/*
 * Checks the arithmetic behind the alert timeline and the framing preview without any widget. The
 * first group turns leads and capture length into fractions of a strip, then into chip and pointer
 * positions, and covers which picker a tap leaves open. The second group expresses the distance
 * between two sky positions in frame sizes, with 0 at the centre and 0.5 at the edge, and picks
 * the moment for which it is shown. Many cases sit right on a limit, such as equal leads or an
 * offset of exactly 0.5.
 */
#include "aerospace/station_transits/core/alert_timeline_layout.h"

#include <gtest/gtest.h>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/station_transits/core/framing_offset.h"

namespace orvane::aerospace {
namespace {

using M = TransitAlertMarker;

TEST(AlertTimelineLayout, SpanFractionsAndChipsPushedApartInsideTheRow) {
  // The span is the 120 s ready lead plus the 30 s capture. The capture starts at 120 / 150 = 0.8
  // and the warmup at (120 − 30) / 150 = 0.6.
  const auto span = alertTimelineSpan(120, 30, 30);
  EXPECT_EQ(span.totalSeconds, 150);
  EXPECT_DOUBLE_EQ(span.captureFraction, 0.8);
  EXPECT_DOUBLE_EQ(span.warmupFraction, 0.6);
  const auto left = alertChipLefts(span, 300);
  EXPECT_DOUBLE_EQ(left[0], 0);
  EXPECT_DOUBLE_EQ(left[2], 240) << "raised to 261, then back to 300 − 60";
  EXPECT_DOUBLE_EQ(left[1], 162) << "lowered to 240 − 74 − 4";
}

// A total of 0 must not be divided by: the fractions become 0 and the pointer has no value. The
// chips then follow each other by width plus a gap of 4: 0 + 60 + 4 = 64 and 64 + 74 + 4 = 142.
TEST(AlertTimelineLayout, WithoutLeadOrCaptureEveryChipStartsAtTheLeftAndIsSpread) {
  const auto span = alertTimelineSpan(0, 0, 0);
  EXPECT_EQ(span.totalSeconds, 0);
  EXPECT_EQ(span.captureFraction, 0);
  EXPECT_EQ(span.warmupFraction, 0);
  const auto left = alertChipLefts(span, 300);
  EXPECT_EQ(left, (std::array<double, 3>{0, 64, 142}));
  EXPECT_FALSE(alertPointerFraction(span, 0, 5));
}

// 20 − 30 would put the warmup 10 s before the strip begins, so the fraction is held at 0.
TEST(AlertTimelineLayout, WarmupLongerThanTheReadyLeadStartsAtZero) {
  EXPECT_EQ(alertTimelineSpan(20, 30, 10).warmupFraction, 0);
  EXPECT_DOUBLE_EQ(alertTimelineSpan(30, 30, 10).warmupFraction, 0);
}

// The chips need 60 + 74 + 60 plus two gaps, 202 in all. Pushed back from the right edge of a row
// of 100, some would get a negative position; they are held at 0 and may overlap.
TEST(AlertTimelineLayout, NarrowRowKeepsEveryChipAtZeroOrAbove) {
  for (double l : alertChipLefts(alertTimelineSpan(120, 30, 30), 100)) EXPECT_GE(l, 0);
}

// The fraction is (120 − seconds left) / 150, kept within 0 to 1. The pointer is 28 wide and
// centred on its point, 150 − 14 = 136, but stays inside the row, so its last position is 300 − 28
// = 272.
TEST(AlertTimelineLayout, PointerFollowsTheSecondsToTheStartWithinTheStrip) {
  const auto span = alertTimelineSpan(120, 30, 30);
  EXPECT_DOUBLE_EQ(*alertPointerFraction(span, 120, 45), 0.5);
  EXPECT_DOUBLE_EQ(*alertPointerFraction(span, 120, 500), 0) << "before the ready marker";
  EXPECT_DOUBLE_EQ(*alertPointerFraction(span, 120, -500), 1) << "after the capture";
  EXPECT_DOUBLE_EQ(alertPointerLeft(0.5, 300), 136);
  EXPECT_DOUBLE_EQ(alertPointerLeft(0, 300), 0);
  EXPECT_DOUBLE_EQ(alertPointerLeft(1, 300), 272);
}

TEST(AlertTimelineLayout, ChipTapsOpenAndCloseTheLeadPickers) {
  EXPECT_EQ(openMarkerAfterTap(std::nullopt, M::ready), M::ready);
  EXPECT_EQ(openMarkerAfterTap(M::ready, M::ready), std::nullopt);
  EXPECT_EQ(openMarkerAfterTap(M::ready, M::warmup), M::warmup);
  EXPECT_EQ(openMarkerAfterTap(M::ready, M::press), std::nullopt) << "press has no lead";
  EXPECT_EQ(openMarkerAfterTap(std::nullopt, M::press), std::nullopt);
  EXPECT_EQ(kReadyLeadChoices.front(), 60);
  EXPECT_EQ(kReadyLeadChoices.back(), 180);
  EXPECT_EQ(kWarmupLeadChoices.front(), 20);
  EXPECT_EQ(kWarmupLeadChoices.back(), 40);
}

// Azimuth steps shrink with altitude: 1° at 60° is 0.5° on the sky, and 0.5 / 3.44 is about 0.145.
// For altitude, 1.5 / 2.29 is about 0.65, positive because y grows downwards.
TEST(FramingOffset, AzimuthAndAltitudeStepsInFrameSizes) {
  // At 600 mm the frame spans about 3.44° × 2.29°.
  const auto along = framingOffsetBetween(181, 60, 180, 60, 600);
  EXPECT_NEAR(along.x, 0.145, 0.002);
  EXPECT_NEAR(along.y, 0, 1e-12);
  EXPECT_FALSE(isOffFrame(along));
  const auto lower = framingOffsetBetween(180, 58.5, 180, 60, 600);
  EXPECT_NEAR(lower.y, 0.65, 0.01);
  EXPECT_TRUE(isOffFrame(lower));
  const auto acrossNorth = framingOffsetBetween(359.5, 0, 0.5, 0, 600);
  EXPECT_NEAR(acrossNorth.x * 2 * std::atan(36.0 / 1200) * 180 / M_PI, -1, 1e-9) << "dAz is −1°, not 359°";
  const auto badFocal = framingOffsetBetween(181, 60, 180, 60, 0);
  EXPECT_DOUBLE_EQ(badFocal.x, along.x) << "treated as 600 mm";
  // An offset that is not a number does not count as off frame, and the edge value 0.5 still
  // belongs to the frame.
  EXPECT_FALSE(isOffFrame({std::nan(""), 0.2}));
  EXPECT_TRUE(isOffFrame({-0.51, 0}));
  EXPECT_FALSE(isOffFrame({0.5, -0.5}));
}

// At 121 s before the transit the marker's time is used; from exactly 120 s on, or whenever the
// view is live, it is the current time.
TEST(FramingOffset, ReferenceIsTheMarkerOnlyBeforeTheReadyMarkerAndWhileNotLive) {
  const auto transit = base::DateTime::utc(2026, 7, 1, 12);
  const auto lead = base::Duration::seconds(120);
  const auto marker = transit.subtract(base::Duration::seconds(30));
  const auto early = transit.subtract(base::Duration::seconds(121));
  const auto atReady = transit.subtract(lead);
  EXPECT_EQ(framingReferenceTime(early, transit, lead, marker, false), marker);
  EXPECT_EQ(framingReferenceTime(atReady, transit, lead, marker, false), atReady);
  EXPECT_EQ(framingReferenceTime(early, transit, lead, marker, true), early);
}

TEST(FramingOffset, ZeroAtTheTransitForThePredictionsPlaceAndMovingBeforeIt) {
  StationTransitPrediction prediction;
  prediction.target = TransitTarget::sun;
  prediction.time = base::DateTime::utc(2026, 6, 21, 10, 0, 0);
  prediction.observerLat = 48.85;
  prediction.observerLng = 2.35;
  const BodyDisk disc = bodyDiskPosition(astro::Observer{48.85, 2.35, 0}, TransitTarget::sun, prediction.time);
  // The prediction's own body position is the frame centre. It is computed here for the same place
  // and time, so the offset at the transit has to vanish.
  prediction.bodyAzimuthDeg = disc.azimuthDeg;
  prediction.bodyAltitudeDeg = disc.altitudeDeg;
  const auto atTransit = framingOffsetAt(base::Duration(), prediction, 600, 0, 48.85, 2.35);
  EXPECT_NEAR(atTransit.x, 0, 1e-9);
  EXPECT_NEAR(atTransit.y, 0, 1e-9);
  // Two minutes earlier the Sun stands about half a degree east and lower in
  // the morning: left of and below the centre, yet inside a 600 mm frame.
  const auto early = framingOffsetAt(base::Duration::seconds(120), prediction, 600, 0, 48.85, 2.35);
  EXPECT_LT(early.x, 0);
  EXPECT_GT(early.y, 0);
  EXPECT_FALSE(isOffFrame(early));
  // In half an hour the sky turns by about 7.5°, far more than half a frame.
  EXPECT_TRUE(isOffFrame(framingOffsetAt(base::Duration::seconds(1800), prediction, 600, 0, 48.85, 2.35)));
}

}  // namespace
}  // namespace orvane::aerospace
