// The automatic choice's backoff of failing sources and the source labels.
#include <gtest/gtest.h>

#include "aerospace/aircraft/core/aircraft_source_rotation.h"

namespace orvane::aerospace {
namespace {

using Kind = AircraftSourceKind;
using Action = AirplaneAutoSourceAction;

// Gives each test a rotation driven by a clock that stands still until the test moves it.
// GoogleTest builds a new fixture for each test, so no backoff carries over from one to the next.
class SourceRotationTest : public ::testing::Test {
 protected:
  SourceRotationTest() {
    // The lambda captures the fixture and reads its time at each call, so later changes to now
    // reach the rotation. Copying the time here would freeze it.
    rotation.clock = [this] { return now; };
  }
  void advance(base::Duration span) { now = now.add(span); }

  base::DateTime now = base::DateTime::utc(2026, 12, 29, 9, 0, 0);
  AircraftSourceRotation rotation;
};

// The waits are 1, 5 and 30 minutes, then 4 and 24 hours. The sixth failure stays at 24 hours and
// level 5, which shows that the level stops at the end of the table. The clock does not move in
// the loop, so each wait is measured from the same moment.
TEST_F(SourceRotationTest, BackoffGrowsWithEachFailureUpToADayAndASuccessStartsOver) {
  const std::vector<base::Duration> expected{
      base::Duration({.minutes = 1}), base::Duration({.minutes = 5}), base::Duration({.minutes = 30}),
      base::Duration({.hours = 4}),   base::Duration({.hours = 24}),  base::Duration({.hours = 24})};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SourceRotationEvent event = markSourceFailed(rotation, Kind::adsbFi, "HTTP 500");
    EXPECT_EQ(event.action, Action::temporarilyRemoved);
    ASSERT_TRUE(event.retryTime);
    EXPECT_EQ(event.retryTime->difference(now), expected[i]) << "failure " << i + 1;
    EXPECT_EQ(event.text, "HTTP 500");
    EXPECT_EQ(rotation.backoffs.at(Kind::adsbFi).level, std::min<int>(static_cast<int>(i) + 1, 5));
  }
  // Recovery removes the backoff altogether, which is why a second call gives no event and the
  // next failure waits one minute again.
  const auto recovered = markSourceRecovered(rotation, Kind::adsbFi);
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->action, Action::recovered);
  EXPECT_FALSE(markSourceRecovered(rotation, Kind::adsbFi)) << "a source without a backoff gives no event";
  EXPECT_EQ(markSourceFailed(rotation, Kind::adsbFi, "x").retryTime->difference(now), base::Duration({.minutes = 1}));
}

// adsbFi fails once and is due at 09:01; adsbLol fails twice and is due at 09:05. At 09:02 the
// first may be tried again and the second must still be left out.
TEST_F(SourceRotationTest, DueSourcesComeFirstWithOneRetryingEventEachBackoff) {
  markSourceFailed(rotation, Kind::adsbFi, "late");      // B: due after 1 min
  markSourceFailed(rotation, Kind::adsbLol, "refused");  // C: backed off longer
  markSourceFailed(rotation, Kind::adsbLol, "refused");
  advance(base::Duration({.minutes = 2}));
  const std::vector<Kind> listed{Kind::airplanesLive, Kind::adsbFi, Kind::adsbLol};

  // adsbFi moves ahead of airplanesLive, although it is listed after it, because its wait is over.
  // Asking for the candidates also changes the rotation: it marks adsbFi as retrying.
  auto [first, events] = rotationCandidates(rotation, listed);
  EXPECT_EQ(first, (std::vector<Kind>{Kind::adsbFi, Kind::airplanesLive}));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (SourceRotationEvent{Kind::adsbFi, Action::retrying, std::nullopt, std::nullopt}));

  // The mark set by the first call holds back a repeat of the event but not the source itself,
  // which stays a candidate until it fails or recovers.
  auto [again, noEvents] = rotationCandidates(rotation, listed);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(noEvents.empty()) << "offered again without a second event";

  // The next failure clears the retrying flag and starts a longer period.
  markSourceFailed(rotation, Kind::adsbFi, "late");
  EXPECT_FALSE(rotation.backoffs.at(Kind::adsbFi).retrying);
  // The second failure, at 09:02, starts a wait of 5 minutes, so adsbFi is not due before 09:07
  // and only the source that never failed is left.
  EXPECT_EQ(rotationCandidates(rotation, listed).first, (std::vector<Kind>{Kind::airplanesLive}));
}

// The first wait is 60 seconds. After 59 the source is still held back, and at exactly 60 it is
// offered, so the limit itself counts as due.
TEST_F(SourceRotationTest, ARetryTimeEqualToNowIsDue) {
  markSourceFailed(rotation, Kind::fr24, "x");
  advance(base::Duration({.seconds = 59}));
  EXPECT_TRUE(rotationCandidates(rotation, {Kind::fr24}).first.empty());
  advance(base::Duration({.seconds = 1}));
  EXPECT_EQ(rotationCandidates(rotation, {Kind::fr24}).first, (std::vector<Kind>{Kind::fr24}));
}

// A source that is no longer listed loses its backoff and would start again at the first level.
// One that is still listed keeps its entry, so pruning does not shorten its wait.
TEST_F(SourceRotationTest, PruningKeepsOnlyTheListedSources) {
  markSourceFailed(rotation, Kind::fr24, "x");
  markSourceFailed(rotation, Kind::adsbFi, "x");
  pruneSourceRotation(rotation, {Kind::adsbFi, Kind::adsbLol});
  EXPECT_FALSE(rotation.backoffs.contains(Kind::fr24));
  EXPECT_TRUE(rotation.backoffs.contains(Kind::adsbFi));
}

// The labels are compared exactly, capitals and dots included, because they differ from the stored
// names: adsbNetwork, for example, is shown as ADS-B.
TEST(AircraftSourceLabel, EveryKindHasItsLabel) {
  const std::vector<std::pair<Kind, std::string>> table{
      {Kind::fr24, "FlightRadar24"},       {Kind::adsbNetwork, "ADS-B"},  {Kind::adsbOne, "adsb.one"},
      {Kind::airplanesLive, "airplanes.live"}, {Kind::adsbFi, "adsb.fi"}, {Kind::adsbLol, "adsb.lol"},
      {Kind::theAirTraffic, "TheAirTraffic"}, {Kind::adsbIq, "ADSBiq"},   {Kind::rtlSdr, "USB RTL-SDR Dongle"},
      {Kind::custom, "Custom"},            {Kind::receiver, "Receiver"},  {Kind::tcpSbs, "TCP SBS"}};
  for (const auto& [kind, label] : table) EXPECT_EQ(aircraftSourceLabel(kind), label);
}

// Goes through the enum by number and relies on tcpSbs being its last member. A kind added after
// it would not be visited until the loop's end is changed.
TEST(AircraftSourceLabel, OnlyTheThreeOldSourcesAreRetired) {
  for (int i = 0; i <= static_cast<int>(Kind::tcpSbs); ++i) {
    const auto kind = static_cast<Kind>(i);
    const bool retired = kind == Kind::adsbOne || kind == Kind::adsbIq || kind == Kind::theAirTraffic;
    EXPECT_EQ(isRetiredSource(kind), retired) << aircraftSourceKindName(kind);
  }
}

}  // namespace
}  // namespace orvane::aerospace
