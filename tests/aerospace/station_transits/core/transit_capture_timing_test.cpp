/*
 * Checks the timing of an automatic capture, from the crossing time to the texts shown while
 * waiting. The crossing time comes from the camera frame or from the disc, is turned into a
 * capture duration with a margin on both sides, and is centred on the transit as a window. The
 * remaining tests cover the displayed phase, the countdown, the warning when two orbit sources
 * disagree, and the fixed choice lists. Zero, negative and non-finite inputs run through the
 * numeric tests because each has a defined result.
 */
#include "aerospace/station_transits/core/transit_capture_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TransitCaptureTiming, FrameCrossingOfA36By24FrameByDirectionAndFocal) {
  // 2 × atan(24 / 1200) in degrees / 0.5 deg/s up, 2 × atan(36 / 1200) across.
  EXPECT_NEAR(frameCrossingSeconds(600, 0.5, 0), 4.58, 0.005);
  EXPECT_NEAR(frameCrossingSeconds(600, 0.5, 90), 6.87, 0.005);
  EXPECT_NEAR(frameCrossingSeconds(600, 0.5, 180), 4.58, 0.005) << "down is as short as up";
  // Diagonal: the shorter of the two limits, 1.146 / cos 45 against 1.718 / sin 45.
  EXPECT_NEAR(frameCrossingSeconds(600, 0.5, 45), 2 * (std::atan(0.02) * 180 / M_PI / std::cos(M_PI / 4)) / 0.5, 1e-9);
  // An unusable focal length counts as 600 mm, but an unusable rate gives 0 because no crossing
  // time can be derived from it.
  for (double focal : {0.0, -5.0, kNaN, kInf}) {
    EXPECT_DOUBLE_EQ(frameCrossingSeconds(focal, 0.5, 0), frameCrossingSeconds(600, 0.5, 0)) << focal;
  }
  for (double rate : {0.0, -1.0, kNaN, kInf}) EXPECT_EQ(frameCrossingSeconds(600, rate, 0), 0) << rate;
}

// The first flag stands for the Moon and the second for a sunlit station. Both must be true for
// the frame to decide; otherwise the disc time is returned unchanged, or 0 if it is not positive
// and finite.
TEST(TransitCaptureTiming, CrossingIsTheFrameOnlyForALitStationBeforeTheMoon) {
  EXPECT_NEAR(captureCrossingSeconds(true, true, 0.7, 600, 0.5, 0), 4.58, 0.005);
  EXPECT_DOUBLE_EQ(captureCrossingSeconds(false, true, 0.7, 600, 0.5, 0), 0.7) << "the Sun: the disc, any focal";
  EXPECT_DOUBLE_EQ(captureCrossingSeconds(false, true, 0.7, 100, 0.5, 0), 0.7);
  EXPECT_DOUBLE_EQ(captureCrossingSeconds(true, false, 0.7, 600, 0.5, 0), 0.7) << "an unlit station: the disc";
  for (double d : {0.0, -1.0, kNaN, kInf}) EXPECT_EQ(captureCrossingSeconds(false, false, d, 600, 0.5, 0), 0) << d;
}

// The crossing is rounded up and capped at 600 s, then twice the margin is added: 4.01 with margin
// 1 gives 5 + 2 = 7. The cap leaves the margins out, hence 604 and 610. Negative and non-finite
// crossings count as 0, infinity included, and the one-second minimum applies to the sum: NaN
// gives 4 with margin 2 but 1 with margin 0.
TEST(TransitCaptureTiming, CaptureDurationRoundsUpClampsAndAddsBothMargins) {
  const struct {
    double crossing;
    int marginS;
    int seconds;
  } cases[] = {{0.7, 2, 5}, {700, 2, 604}, {600, 0, 600}, {4.0, 1, 6}, {4.01, 1, 7},
               {0, 0, 1},   {-3, 0, 1},    {kNaN, 2, 4},  {kInf, 0, 1},
               {0.7, 5, 11}, {1000, 0, 600}, {1000, 5, 610}, {kNaN, 0, 1}, {-kInf, 0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(captureWindowDuration(Duration::seconds(c.marginS), c.crossing).inSeconds(), c.seconds)
        << c.crossing << " + 2 × " << c.marginS;
  }
  // The margin is cut to 2 s before doubling, so the result is 1 + 4 and not 1 + 5.8.
  EXPECT_EQ(captureWindowDuration(Duration::milliseconds(2900), 1).inSeconds(), 5) << "whole margin seconds";
}

TEST(TransitCaptureTiming, WindowHalvesTheDurationEitherSide) {
  const DateTime t = DateTime::utc(2026, 7, 1, 12);
  const auto w = transitCaptureWindow(t, Duration::seconds(5));
  // An odd number of seconds needs the half second kept; halving in whole seconds would shorten
  // the window to 4 s.
  EXPECT_EQ(w.start, t.subtract(Duration::milliseconds(2500)));
  EXPECT_EQ(w.end, t.add(Duration::milliseconds(2500)));
}

// With a lead of 30 s, waiting shows countdown up to 10.5 s, warm-up up to 30.5 s and ready beyond
// that, both bounds inclusive. Past the start it stays on countdown until the phase itself
// changes.
TEST(TransitCaptureTiming, DisplayPhaseSplitsWaitingAtItsTwoBounds) {
  using P = TransitCapturePhase;
  using D = TransitDisplayPhase;
  const Duration lead = Duration::seconds(30);
  const struct {
    P phase;
    double seconds;
    D shown;
  } cases[] = {
      {P::idle, 5, D::idle},          {P::waiting, 10.5, D::countdown}, {P::waiting, 10.6, D::warmup},
      {P::waiting, 30.5, D::warmup},  {P::waiting, 30.6, D::ready},     {P::waiting, -3, D::countdown},
      {P::capturing, 0, D::capturing}, {P::done, 0, D::done},            {P::cameraGone, 0, D::cameraGone},
      {P::failed, 0, D::failed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(displayPhaseOf(c.phase, c.seconds, lead), c.shown) << static_cast<int>(c.phase) << " " << c.seconds;
  }
}

// Before the start, seconds round to the nearest, so 59.5 already reads 1:00. After it they are
// cut, so -3.6 reads T+3s.
TEST(TransitCaptureTiming, CountdownLabelBeforeAndAfterTheStart) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{75.4, "T-1:15"}, {65, "T-1:05"}, {59.4, "T-59s"}, {59.5, "T-1:00"}, {0.4, "T-0s"},
               {0, "T-0s"},       {-0.4, "T+0s"}, {-3.6, "T+3s"},  {-61, "T+1:01"}};
  for (const auto& c : cases) EXPECT_EQ(countdownLabel(c.seconds), c.text) << c.seconds;
}

TEST(TransitCaptureTiming, StationNameAndCrossingText) {
  EXPECT_EQ(stationDisplayName("ISS (TLE)"), "ISS");
  EXPECT_EQ(stationDisplayName("CSS (OEM)"), "CSS");
  EXPECT_EQ(stationDisplayName("Hubble"), "Hubble");
  // The source suffix is removed only at the end of the name, while the capture folder name cuts
  // at a bracket further in.
  EXPECT_EQ(stationDisplayName("ISS (TLE) x"), "ISS (TLE) x");
  EXPECT_EQ(crossingSecondsText(4.58), "4.6");
  EXPECT_EQ(crossingSecondsText(9.94), "9.9");
  EXPECT_EQ(crossingSecondsText(10), "10");
  EXPECT_EQ(crossingSecondsText(12.5), "13");
}

// The gap counts in either direction. The suggested margin is the gap rounded up plus one: 1.0 s
// gives 2 and 1.2 s gives 3. The other source is the opposite of the first name's, and a first
// name without a suffix counts as TLE.
TEST(TransitCaptureTiming, SourceMismatchFromOneSecondWithTheOtherSource) {
  const DateTime t = DateTime::utc(2026, 7, 1, 12);
  EXPECT_FALSE(sourceMismatch("ISS (TLE)", t, "ISS (OEM)", t.add(Duration::milliseconds(400))));
  EXPECT_FALSE(sourceMismatch("ISS (TLE)", t, "ISS (OEM)", t.add(Duration::milliseconds(999))));
  const auto at1 = sourceMismatch("ISS (TLE)", t, "ISS (OEM)", t.add(Duration::seconds(1)));
  ASSERT_TRUE(at1);
  EXPECT_EQ(at1->suggestSeconds, 2);
  const auto m = sourceMismatch("ISS (TLE)", t, "ISS (OEM)", t.subtract(Duration::milliseconds(1200)));
  ASSERT_TRUE(m);
  EXPECT_EQ(m->deltaText, "1.2");
  EXPECT_EQ(m->otherSource, "OEM");
  EXPECT_EQ(m->suggestSeconds, 3);
  EXPECT_EQ(sourceMismatch("ISS (OEM)", t, "ISS", t.add(Duration::seconds(2)))->otherSource, "TLE");
  EXPECT_EQ(sourceMismatch("ISS", t, "ISS", t.add(Duration::seconds(2)))->otherSource, "OEM");
  EXPECT_EQ(sourceMismatch("ISS (OEM)", t, "ISS (TLE)", t.add(Duration::seconds(2)))->otherSource, "TLE");
}

TEST(TransitCaptureTiming, ChoiceLaddersAreTheFixedOnes) {
  EXPECT_EQ(kCaptureMarginChoices, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 8, 10, 15}));
  EXPECT_EQ(kFocalLengthChoices.size(), 74u);
  EXPECT_EQ(kFocalLengthChoices.front(), 8);
  // Entry 61 is 600 mm, the value frameCrossingSeconds falls back to; inserting a shorter focal
  // length moves it.
  EXPECT_EQ(kFocalLengthChoices[61], 600);
  EXPECT_EQ(kFocalLengthChoices.back(), 3000);
  EXPECT_TRUE(std::is_sorted(kFocalLengthChoices.begin(), kFocalLengthChoices.end()));
}

}  // namespace
}  // namespace orvane::aerospace
