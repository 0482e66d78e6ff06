/*
 * Checks how a recommended shooting window is picked from visibility spans. A span is cut into
 * one-minute pieces, a sampler describes the sky at a piece's middle, and nightSlotScore turns
 * that into a number; the window then grows from the best piece over adjoining ones no more than
 * 0.08 below it. Synthetic samplers let the edges be worked out by hand. Later tests cover totals,
 * clock text and frame counts, and the last runs a whole exposure job on a computed sky.
 */
#include "planning/deep_sky/core/night_recommended_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "base/date_time.h"
#include "planning/deep_sky/core/night_exposure_request.h"
#include "planning/deep_sky/core/night_sky_geometry.h"

namespace orvane::planning {
namespace {

constexpr std::int64_t kMinute = 60000;

double sinDegrees(double degrees) { return std::sin(degrees * std::numbers::pi / 180.0); }

// A target culminating at 60° at minute 100, the Moon down.
NightVisibilitySample arc(std::int64_t t) {
  NightVisibilitySample sample;
  sample.usable = true;
  // The altitude changes by 0.25° a minute on both sides of the peak, from 35° at minute 0 up to
  // 60° and back to 35° at minute 200.
  sample.targetAltitude = 60 - std::abs(static_cast<double>(t) / kMinute - 100) * 0.25;
  return sample;
}

TEST(NightRecommendedWindow, GrowsFromTheBestPieceWhileWithinTheMargin) {
  const std::vector<VisibilitySpan> segments = {{.startMs = 0, .endMs = 200 * kMinute}};
  const auto window = recommendNightWindow(true, segments, arc);
  ASSERT_TRUE(window.has_value());
  EXPECT_TRUE(window->moonless);
  // Pieces are rated at their middles; the ones at the window's edges are
  // within 0.08 of the best and the ones just outside are not.
  const double best = sinDegrees(arc(99 * kMinute + 30000).targetAltitude);
  // The best middles, at minutes 99.5 and 100.5, stand at 59.875° and rate about 0.865, so the
  // limit is 0.785, or 51.7°. That is 33.1 minutes from the peak: the middle at 67.5 is in and the
  // one at 66.5 is out, which gives a window from minute 67 to minute 133.
  const auto rating = [](std::int64_t pieceStart) { return sinDegrees(arc(pieceStart + 30000).targetAltitude); };
  EXPECT_GE(rating(window->startMs), best - 0.08);
  EXPECT_LT(rating(window->startMs - kMinute), best - 0.08);
  EXPECT_GE(rating(window->endMs - kMinute), best - 0.08);
  // The end is exclusive, so the piece starting at endMs is already the first one left out.
  EXPECT_LT(rating(window->endMs), best - 0.08);
  // The peak is read at the best piece's middle, hence 59.875° and not the arc's true 60°.
  EXPECT_NEAR(window->peakAltitude, arc(99 * kMinute + 30000).targetAltitude, 1e-9);
}

TEST(NightRecommendedWindow, MoonTimeAndGapsBoundTheWindow) {
  const auto flat = [](std::int64_t t) {
    NightVisibilitySample sample;
    sample.usable = true;
    sample.targetAltitude = 50;
    sample.moonUp = t >= 10 * kMinute;
    // This Moon costs at most 0.2 × sin 5° × 0.7, about 0.012, which is far inside the 0.08
    // margin.
    sample.moonIllumination = 0.2;
    sample.moonAltitude = 5;
    sample.moonSeparation = 150;
    return sample;
  };
  const std::vector<VisibilitySpan> segments = {
      {.startMs = 0, .endMs = 10 * kMinute, .moonlit = false},
      {.startMs = 10 * kMinute, .endMs = 20 * kMinute, .moonlit = true},
      {.startMs = 25 * kMinute, .endMs = 40 * kMinute, .moonlit = true},
  };
  // Moon time counting: the moonlit pieces rate a little lower but within
  // the margin, and the window stops at the gap before minute 25.
  const auto withMoon = recommendNightWindow(true, segments, flat);
  ASSERT_TRUE(withMoon.has_value());
  EXPECT_EQ(withMoon->startMs, 0);
  // The span from minute 25 scores the same as the one before it, so only the gap can keep it out.
  EXPECT_EQ(withMoon->endMs, 20 * kMinute);
  EXPECT_FALSE(withMoon->moonless);
  // Moonless time only.
  const auto moonless = recommendNightWindow(false, segments, flat);
  ASSERT_TRUE(moonless.has_value());
  EXPECT_EQ(moonless->startMs, 0);
  EXPECT_EQ(moonless->endMs, 10 * kMinute);
  EXPECT_TRUE(moonless->moonless);
}

TEST(NightRecommendedWindow, OneSlotIsEnoughAndNoneWithoutASlot) {
  const auto always = [](std::int64_t) { return NightVisibilitySample{.usable = true, .targetAltitude = 40}; };
  const auto one = recommendNightWindow(true, {{.startMs = 0, .endMs = kMinute}}, always);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(one->startMs, 0);
  EXPECT_EQ(one->endMs, kMinute);
  // This span holds one full piece and a second of only 1 s; equal scores put both in the window.
  const auto two = recommendNightWindow(true, {{.startMs = 0, .endMs = kMinute + 1000}}, always);
  ASSERT_TRUE(two.has_value());
  EXPECT_EQ(two->endMs, kMinute + 1000);  // the last slot is cut at the span's end
  EXPECT_FALSE(recommendNightWindow(true, {}, always).has_value());
  // Slots the sampler finds unusable are left out.
  const auto never = [](std::int64_t) { return NightVisibilitySample{}; };
  EXPECT_FALSE(recommendNightWindow(true, {{.startMs = 0, .endMs = 10 * kMinute}}, never).has_value());
  // All spans moonlit and moonlit ones not allowed: nothing.
  const auto moonUp = [](std::int64_t) {
    return NightVisibilitySample{.usable = true, .moonUp = true, .targetAltitude = 40};
  };
  EXPECT_FALSE(recommendNightWindow(false, {{.startMs = 0, .endMs = 30 * kMinute, .moonlit = true}}, moonUp));
}

TEST(NightRecommendedWindow, SlotScoreOfMoonAndTarget) {
  struct Case {
    NightVisibilitySample sample;
    double score;
  };
  // The sine of 30°, the rating of the target before the Moon's cost. That cost is illumination ×
  // sine of the Moon's altitude × (0.75 × nearness + 0.25) × 0.7, where nearness is 1 at the
  // target and 0 opposite it. It counts only while moonUp is set: the first row has a full Moon at
  // 90° but loses nothing. The score may go below zero, since 0.5 - 0.7 gives -0.2.
  const double s30 = 0.5;
  const std::vector<Case> cases = {
      {{.usable = true, .moonUp = false, .moonIllumination = 1, .targetAltitude = 30, .moonAltitude = 90}, s30},
      {{.usable = true, .moonUp = false, .targetAltitude = -5}, 0},     // below the horizon clamps to 0
      {{.usable = true, .moonUp = false, .targetAltitude = 120}, 1},    // clamped to 90
      // A full Moon in the zenith on the target: the whole 0.7.
      {{.usable = true, .moonUp = true, .moonIllumination = 1, .moonSeparation = 0, .targetAltitude = 30,
        .moonAltitude = 90},
       s30 - 0.7},
      // The same Moon opposite: a quarter of it.
      {{.usable = true, .moonUp = true, .moonIllumination = 1, .moonSeparation = 180, .targetAltitude = 30,
        .moonAltitude = 90},
       s30 - 0.175},
      // Out-of-range values clamp: illumination 2 → 1, separation 400 → 180, Moon altitude -10 → 0.
      {{.usable = true, .moonUp = true, .moonIllumination = 2, .moonSeparation = 400, .targetAltitude = 30,
        .moonAltitude = 90},
       s30 - 0.175},
      {{.usable = true, .moonUp = true, .moonIllumination = 1, .moonSeparation = 0, .targetAltitude = 30,
        .moonAltitude = -10},
       s30},
      // Half lit, 30° high, 90° away: 0.5 × 0.5 × (0.5 × 0.75 + 0.25) × 0.7.
      {{.usable = true, .moonUp = true, .moonIllumination = 0.5, .moonSeparation = 90, .targetAltitude = 30,
        .moonAltitude = 30},
       s30 - 0.5 * 0.5 * 0.625 * 0.7},
  };
  for (const Case& c : cases) EXPECT_NEAR(nightSlotScore(c.sample), c.score, 1e-12);
}

TEST(NightRecommendedWindow, ThresholdIsInclusiveAndTheEarliestBestSeedsTheRun) {
  // Slot 2 and slot 6 share the best score (the target in the zenith, the
  // Moon down: exactly 1). Slot 1 has a Moon whose cost is exactly 0.08, found
  // by stepping its illumination to the neighbouring doubles; slot 0 costs a
  // little more.
  const auto moonlit = [](double illumination) {
    // At 180° from the target and in the zenith the Moon costs illumination × 0.175, which leaves
    // illumination as the one free variable.
    return NightVisibilitySample{.usable = true, .moonUp = true, .moonIllumination = illumination,
                            .moonSeparation = 180, .targetAltitude = 90, .moonAltitude = 90};
  };
  const NightVisibilitySample best{.usable = true, .targetAltitude = 90};
  const double threshold = nightSlotScore(best) - 0.08;
  double illumination = 0.08 / 0.175;
  // More light means a lower score, so a score above the threshold steps the illumination up by
  // one double and any other miss steps it down. The start 0.08 / 0.175 may be slightly off
  // because of rounding, and the loop gives up after 64 steps.
  for (int i = 0; i < 64 && nightSlotScore(moonlit(illumination)) != threshold; ++i) {
    illumination = std::nextafter(illumination, nightSlotScore(moonlit(illumination)) > threshold ? 2.0 : 0.0);
  }
  ASSERT_EQ(nightSlotScore(moonlit(illumination)), threshold);
  // The extra 1e-9 of illumination costs about 1.75e-10 more, enough to push slot 0 under the
  // threshold.
  const std::vector<NightVisibilitySample> slots = {moonlit(illumination + 1e-9), moonlit(illumination), best,
                                               NightVisibilitySample{.usable = true, .targetAltitude = 10},
                                               NightVisibilitySample{.usable = true, .targetAltitude = 10},
                                               NightVisibilitySample{.usable = true, .targetAltitude = 10}, best};
  // Integer division maps a middle to its slot, for example 90000 / 60000 = 1; times must stay
  // under minute 7, as the list has seven entries.
  const auto sampler = [&](std::int64_t t) { return slots[static_cast<std::size_t>(t / kMinute)]; };
  const auto window = recommendNightWindow(true, {{.startMs = 0, .endMs = 7 * kMinute}}, sampler);
  ASSERT_TRUE(window.has_value());
  // Growth from slot 2 takes slot 1, which is exactly on the threshold, and stops at slot 0 and at
  // slot 3, whose 10° rates about 0.17. Seeding from the equal slot 6 would have given minutes 6
  // to 7.
  EXPECT_EQ(window->startMs, kMinute);
  EXPECT_EQ(window->endMs, 3 * kMinute);
  EXPECT_DOUBLE_EQ(window->peakAltitude, 90);
  // The span leaves its moonlit flag at the default, as in the first test, so this result comes
  // from moonUp in slot 1's sample.
  EXPECT_FALSE(window->moonless);
}

TEST(NightRecommendedWindow, TouchingMoonlessAndMoonlitSpansJoinWhenMoonlitOnesCount) {
  const auto sampler = [](std::int64_t t) {
    return NightVisibilitySample{.usable = true, .moonUp = t >= 10 * kMinute, .moonIllumination = 0.05,
                            .moonSeparation = 170, .targetAltitude = 50, .moonAltitude = 2};
  };
  const std::vector<VisibilitySpan> spans = {{.startMs = 0, .endMs = 10 * kMinute, .moonlit = false},
                                             {.startMs = 10 * kMinute, .endMs = 20 * kMinute, .moonlit = true}};
  const auto across = recommendNightWindow(true, spans, sampler);
  ASSERT_TRUE(across.has_value());
  EXPECT_EQ(across->startMs, 0);
  EXPECT_EQ(across->endMs, 20 * kMinute);
  EXPECT_FALSE(across->moonless);
}

TEST(NightRecommendedWindow, AvailableTotalCountsOnlyWhatThePlanUses) {
  const std::vector<VisibilitySpan> spans = {{.startMs = 0, .endMs = 7509000, .moonlit = false},
                                             {.startMs = 8000000, .endMs = 9000000, .moonlit = true}};
  EXPECT_EQ(availableWindowTotal(spans, false), 7509000);
  // 7509000 + 1000000; the 491 s between the spans are not counted.
  EXPECT_EQ(availableWindowTotal(spans, true), 8509000);
  EXPECT_EQ(availableWindowTotal({}, true), 0);
  EXPECT_EQ(formatHms(availableWindowTotal(spans, false)), "2:05:09");
}

TEST(NightRecommendedWindow, HmsText) {
  EXPECT_EQ(formatHms(0), "0:00:00");
  EXPECT_EQ(formatHms(3725999), "1:02:05");
  // Hours run on past 24 instead of wrapping into days.
  EXPECT_EQ(formatHms(36 * 3600000), "36:00:00");
  EXPECT_EQ(formatHms(12 * 3600000 + 999), "12:00:00");  // fractions of a second dropped
}

TEST(NightRecommendedWindow, FramesInWindow) {
  const VisibilitySpan twoHours{.startMs = 0, .endMs = 120 * kMinute};
  EXPECT_EQ(framesInWindow(twoHours, base::Duration::seconds(60), base::Duration::seconds(0)), 120);
  // 65 frames and the 64 gaps between them take 7100 s; a 66th would end at 7210 s, past the 7200
  // s available.
  EXPECT_EQ(framesInWindow(twoHours, base::Duration::seconds(60), base::Duration::seconds(50)), 65);
  EXPECT_EQ(framesInWindow({.startMs = 0, .endMs = 59999}, base::Duration::seconds(60), base::Duration{}), 0);
  EXPECT_EQ(framesInWindow({.startMs = 0, .endMs = 60000}, base::Duration::seconds(60), base::Duration{}), 1);
  EXPECT_EQ(framesInWindow(twoHours, base::Duration::microseconds(2500000), base::Duration{}), 2880);
  for (const auto& [exposure, gap] : {std::pair{base::Duration{}, base::Duration{}},
                                      std::pair{base::Duration::seconds(-1), base::Duration{}},
                                      std::pair{base::Duration::seconds(1), base::Duration::microseconds(-1)}}) {
    try {
      framesInWindow(twoHours, exposure, gap);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Exposure must be positive and gap nonnegative");
    }
  }
}

TEST(NightRecommendedWindow, OneObjectsNightToTheMinute) {
  // The Orion Nebula from Paris on the new-Moon night of 2026-01-18, noon to noon (UTC+1).
  NightExposureRequest job;
  job.object.id = "NEB";
  job.object.type = "HII";
  job.object.raDeg = 83.82;
  job.object.decDeg = -5.39;
  // 11:00 UTC is noon at UTC+1, so the day runs from one local noon to the next and holds the
  // whole night.
  job.dayStartMs = base::DateTime::utc(2026, 1, 18, 11).millisecondsSinceEpoch();
  job.dayEndMs = job.dayStartMs + 24 * 60 * kMinute;
  job.latitude = 48.85;
  job.longitude = 2.35;
  const NightExposureResult result = runNightExposureJob(job);
  ASSERT_FALSE(result.spans.empty());
  ASSERT_TRUE(result.recommendation.has_value());
  EXPECT_TRUE(result.recommendation->moonless);
  // A target south of the zenith culminates at 90° - latitude + declination, here 35.76°.
  EXPECT_NEAR(result.recommendation->peakAltitude, 90 - 48.85 - 5.39, 0.6);  // culmination, precessed
  const auto inside = [&](std::int64_t ms) {
    for (const VisibilitySpan& s : result.spans) {
      if (ms >= s.startMs && ms <= s.endMs) return true;
    }
    return false;
  };
  EXPECT_TRUE(inside(result.recommendation->startMs));
  EXPECT_TRUE(inside(result.recommendation->endMs));
  // Every segment is dark and above 20°.
  for (const VisibilitySpan& s : result.spans) {
    const std::int64_t middle = s.startMs + (s.endMs - s.startMs) / 2;
    EXPECT_LT(sunAltitudeAt(middle, 48.85, 2.35), -18);
    EXPECT_GT(targetHorizontalAt(middle, 83.82, -5.39, 48.85, 2.35).altitude, 20);
  }
  // Above 40° the nebula never gets: nothing to shoot.
  job.minAltitude = 40;
  const NightExposureResult none = runNightExposureJob(job);
  EXPECT_TRUE(none.spans.empty());
  EXPECT_FALSE(none.recommendation.has_value());
}

}  // namespace
}  // namespace orvane::planning
