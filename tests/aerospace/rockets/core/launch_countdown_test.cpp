/*
 * Checks the state and text of a launch countdown around a fixed NET, and the rule that tells
 * whether a launch time is imprecise. The tests move the current time in microseconds, so each
 * change of state is tested right at its edge: a missing NET, counting down to zero, in flight for
 * the first 90 minutes, then launched.
 */
#include "aerospace/rockets/core/launch_countdown.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace orvane::aerospace {
namespace {

const base::DateTime kNet = base::DateTime::utc(2026, 12, 29, 12, 0, 0);

// The countdown `microseconds` before the NET (negative: after it).
LaunchCountdown before(std::int64_t microseconds, bool showSeconds) {
  return launchCountdown(kNet, base::DateTime::fromMicrosecondsSinceEpoch(kNet.microsecondsSinceEpoch() - microseconds, true),
                         showSeconds);
}

// The 64-bit type carries the products below: 120 days in microseconds is about 10^13, far beyond
// 32 bits.
constexpr std::int64_t kS = 1'000'000;

TEST(LaunchCountdown, NoNetIsTbd) {
  EXPECT_EQ(launchCountdown(std::nullopt, kNet, true).kind, LaunchCountdownKind::tbd);
}

TEST(LaunchCountdown, AfterLiftoffInFlightThenLaunched) {
  // One microsecond past the NET is already in flight, while exactly zero still counts down, as
  // the first text cases show.
  EXPECT_EQ(before(-1, true).kind, LaunchCountdownKind::inFlight);
  EXPECT_EQ(before(-(89 * 60 + 59) * kS, true).kind, LaunchCountdownKind::inFlight);
  // 89 minutes 59.999999 s: still 89 whole minutes.
  EXPECT_EQ(before(-90 * 60 * kS + 1, false).kind, LaunchCountdownKind::inFlight);
  EXPECT_EQ(before(-90 * 60 * kS, true).kind, LaunchCountdownKind::launched);
  EXPECT_EQ(before(-5 * 86400 * kS, false).kind, LaunchCountdownKind::launched);
}

TEST(LaunchCountdown, TextsTruncateNeverRoundUp) {
  const std::vector<std::tuple<std::int64_t, bool, const char*>> cases{
      {0, true, "T- 00:00:00"},
      {0, false, "T- 00:00"},
      {(23 * 3600 + 59 * 60 + 59) * kS + 900'000, true, "T- 23:59:59"},
      {(23 * 3600 + 59 * 60 + 59) * kS + 900'000, false, "T- 23:59"},
      {(4 * 3600 + 7 * 60 + 9) * kS, true, "T- 04:07:09"},
      {(86400 + 30 * 60) * kS, true, "T- 1d 00h"},
      {(86400 + 30 * 60) * kS, false, "T- 1d 00h"},
      {(3 * 86400 + 5 * 3600 + 59 * 60) * kS, true, "T- 3d 05h"},
      {(86400 * kS) - 1, true, "T- 23:59:59"},
      {120LL * 86400 * kS, false, "T- 120d 00h"},
  };
  for (const auto& [remaining, seconds, text] : cases) {
    const LaunchCountdown countdown = before(remaining, seconds);
    EXPECT_EQ(countdown.kind, LaunchCountdownKind::counting) << text;
    EXPECT_EQ(countdown.text, text);
  }
}

TEST(LaunchCountdown, ImpreciseUnlessSecondOrMinute) {
  // Case is ignored and the word may stand inside a longer text.
  for (const char* precise : {"Second", "Minute", "MINUTE", "second", "Within a minute"}) {
    EXPECT_FALSE(isLaunchTimeImprecise(std::string_view(precise))) << precise;
  }
  for (const char* imprecise : {"Hour", "Day", "Month", "Quarter (Q1)", "Year", ""}) {
    EXPECT_TRUE(isLaunchTimeImprecise(std::string_view(imprecise))) << imprecise;
  }
  // An absent precision counts as precise, unlike the empty string above.
  EXPECT_FALSE(isLaunchTimeImprecise(std::nullopt));
}

}  // namespace
}  // namespace orvane::aerospace
