/*
 * Checks the rules that turn a predicted transit into alerts: whether it is imminent, whether an
 * aircraft may alert again, and which beep and text fit the seconds left. Admission keeps its
 * state in a map of last alert times and a set of aircraft that had their final alert, both owned
 * by the caller and reached through a book. Calls on one book therefore depend on the calls before
 * them, and the tests pass fixed times to make the spacing exact.
 */
#include "aerospace/aircraft/core/transit_alert_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::aerospace {
namespace {

// The defaults describe a transit that counts: 0.1 degrees of separation is well inside the disc
// radius plus the 0.5 tolerance, and the target stands 30 degrees up. Each test can then spoil one
// value and know which rule refused it.
AircraftTransitPrediction transitOf(const char* hex, double secondsAhead, SkyTargetKind target = SkyTargetKind::sun) {
  AircraftTransitPrediction prediction;
  prediction.aircraft.id = hex;
  prediction.target = target;
  prediction.secondsAhead = secondsAhead;
  prediction.separationDeg = 0.1;
  prediction.toleranceDeg = 0.5;
  prediction.targetAltitudeDeg = 30;
  return prediction;
}

base::DateTime at(int seconds) { return base::DateTime::utc(2026, 6, 1, 12, 0, seconds); }

TEST(TransitAlertRules, ImminentMeansATransitAtMost45SecondsAhead) {
  EXPECT_TRUE(imminentTransitOf(transitOf("a", 45)).has_value());
  EXPECT_FALSE(imminentTransitOf(transitOf("a", 45.01)).has_value());
  EXPECT_FALSE(imminentTransitOf(transitOf("a", 50)).has_value());
  EXPECT_FALSE(imminentTransitOf(std::nullopt).has_value());
  AircraftTransitPrediction below = transitOf("a", 20);
  below.targetAltitudeDeg = -1;  // the target is under the horizon at the closest approach
  EXPECT_FALSE(imminentTransitOf(below).has_value());
  AircraftTransitPrediction wide = transitOf("a", 20);
  wide.separationDeg = 0.9;  // beyond the Sun's 0.266 + 0.5
  EXPECT_FALSE(imminentTransitOf(wide).has_value());
  // NaN compares false with everything, so a rule written only as "refuse when above 45" would let
  // it through.
  AircraftTransitPrediction unknown = transitOf("a", std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(imminentTransitOf(unknown).has_value());
}

TEST(TransitAlertRules, OneAircraftApproachingGetsSpacedEarlyAlertsAndOneFinal) {
  std::map<std::string, base::DateTime> last;
  std::set<std::string> finals;
  // The book refers to these two containers instead of copying them, so they must outlive it, and
  // the checks after the loop can read what the calls recorded.
  const TransitAlertBook book{last, finals};
  struct Step {
    int now;
    double secondsUntil;
    bool alerted;
  };
  // The refusal at 3 must leave the recorded time at 0: had it been stored, the step at 22 would
  // be only 19 s later and refused too. The step at 26 passes just 4 s after the last alert
  // because final alerts skip the spacing, and the one at 28 fails because the aircraft is already
  // in the final set.
  const Step steps[] = {
      {0, 30, true},   // early
      {3, 27, false},  // within 20 s of the last
      {22, 8, true},   // 22 s later: early again
      {26, 4, true},   // final
      {28, 2, false},  // one final only
  };
  for (const Step& step : steps) {
    EXPECT_EQ(admitTransitAlert(book, "abc123", step.secondsUntil, at(step.now)), step.alerted)
        << step.secondsUntil << " s ahead";
  }
  EXPECT_TRUE(finals.contains("abc123"));
  // A final alert also updates the last time, from 22 to 26, and the refused call at 28 does not.
  EXPECT_EQ(last.at("abc123"), at(26));
}

TEST(TransitAlertRules, EarlySpacingBoundaryAndAFinalRightAfterAnEarly) {
  std::map<std::string, base::DateTime> last;
  std::set<std::string> finals;
  const TransitAlertBook book{last, finals};
  EXPECT_TRUE(admitTransitAlert(book, "x", 30, at(0)));
  EXPECT_FALSE(admitTransitAlert(book, "x", 12, at(19)));
  EXPECT_TRUE(admitTransitAlert(book, "x", 11, at(20)));  // exactly 20 s: not less than 20
  // The final alert is not held back by a recent early one.
  EXPECT_TRUE(admitTransitAlert(book, "x", 5, at(21)));
  // Another aircraft keeps its own times.
  EXPECT_TRUE(admitTransitAlert(book, "y", 30, at(21)));
}

TEST(TransitAlertRules, FinalKeysLeaveWhenNoPartIsImminent) {
  std::set<std::string> finals{"abc", "def", "abc-sun", "ghi-jkl", "zzz"};
  // A key survives if the whole of it or one of its hyphen-separated parts is imminent: "abc-sun"
  // stays through "abc" and "ghi-jkl" through "jkl", while "def" and "zzz" go.
  pruneFinalAlertedKeys(finals, {"abc", "jkl"});
  EXPECT_EQ(finals, (std::set<std::string>{"abc", "abc-sun", "ghi-jkl"}));
  pruneFinalAlertedKeys(finals, {});
  EXPECT_TRUE(finals.empty());
}

TEST(TransitAlertRules, SameImminentTransitComparesAircraftAndTarget) {
  const auto a = transitOf("a", 10);
  // Only the countdown differs from the first prediction, and that must not make it a different
  // transit.
  auto laterA = transitOf("a", 5);
  const auto aMoon = transitOf("a", 10, SkyTargetKind::moon);
  const auto b = transitOf("b", 10);
  EXPECT_TRUE(sameImminentTransit(nullptr, nullptr));
  EXPECT_TRUE(sameImminentTransit(&a, &laterA));
  EXPECT_FALSE(sameImminentTransit(&a, &aMoon));
  EXPECT_FALSE(sameImminentTransit(&a, &b));
  EXPECT_FALSE(sameImminentTransit(&a, nullptr));
  EXPECT_FALSE(sameImminentTransit(nullptr, &a));
}

TEST(TransitAlertRules, BeepAndNowTextFollowTheSecondsLeft) {
  struct Case {
    double seconds;
    TransitAlertBeep beep;
    bool now;
  };
  // Each limit belongs to the more urgent side: 3 is still a long beep, 10 still a double one. The
  // "now" text has its own limit at 5, so between 3 and 5 seconds it goes with a double beep.
  const Case cases[] = {
      {0, TransitAlertBeep::longBeep, true},     {3, TransitAlertBeep::longBeep, true},
      {3.01, TransitAlertBeep::doubleBeep, true}, {5, TransitAlertBeep::doubleBeep, true},
      {5.01, TransitAlertBeep::doubleBeep, false}, {10, TransitAlertBeep::doubleBeep, false},
      {10.01, TransitAlertBeep::single, false},  {40, TransitAlertBeep::single, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(transitAlertBeep(c.seconds), c.beep) << c.seconds;
    EXPECT_EQ(isTransitNowAlert(c.seconds), c.now) << c.seconds;
  }
}

TEST(TransitAlertRules, NotificationIdsAreTheTenAfterTheTransitOne) {
  for (std::size_t i = 0; i < kTransitAlertPoolIds.size(); ++i) {
    EXPECT_EQ(kTransitAlertPoolIds[i], kTransitNotificationId + 1 + static_cast<std::int64_t>(i));
  }
  EXPECT_STREQ(kTransitNotificationPayload, "airplane_transit");
}

}  // namespace
}  // namespace orvane::aerospace
