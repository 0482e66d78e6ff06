// Which element sets the live layer draws for an instant: the archive's of
// that time for the past, the current ones otherwise and for what the archive
// lacks.
#include "aerospace/satellites/live_element_set_resolver.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;

// The two ISS sets differ only in epoch: day 100.5 of 2024 is 9 April at noon, day 122.5 is 1 May
// at noon, the fixture's present. Finding "24100.5" in a result therefore proves it came from the
// archive.
const std::string kIssThen =
    "ISS (ZARYA)\n1 25544U 98067A   24100.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671";
const std::string kIssNow =
    "ISS (ZARYA)\n1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
    "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671";
const std::string kCssNow =
    "CSS (TIANHE)\n1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991\n"
    "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345";

// Runs the resolver against an archive and a current fetch that are both plain members of the
// fixture. A test sets their contents or makes them fail, calls resolve(), and reads the two
// counters to see which source was asked. The resolver lives as long as the fixture, so what it
// keeps from one resolve() carries over to the next within a test.
class LiveElementSetResolverTest : public ::testing::Test {
 protected:
  LiveElementSetResolverTest() {
    resolver->catalogueForTime = [this](DateTime) -> QCoro::Task<std::optional<std::pair<std::string, std::string>>> {
      // Counted before the failure is thrown, so failed lookups are included.
      ++archiveLookups;
      if (archiveFails) throw std::runtime_error("TLE catalog download failed");
      if (!archiveText) co_return std::nullopt;
      co_return std::pair<std::string, std::string>{"row1", *archiveText};
    };
  }
  // By default 99999 is wanted too, although neither source holds it.
  std::vector<LiveSatelliteInput> resolve(DateTime instant, WantedLiveSatellites wanted = {{25544, "ISS"},
                                                                                           {48274, "CSS"},
                                                                                           {99999, "Gone"}}) {
    auto fallback = [this]() -> QCoro::Task<std::vector<LiveSatelliteInput>> {
      ++fallbackCalls;
      if (fallbackFails) throw std::runtime_error("offline");
      // A copy: the task moves from what it is given to return.
      std::vector<LiveSatelliteInput> sets = current;
      co_return sets;
    };
    // The fallback lambda is a local that its coroutine reads through, so the task has to finish
    // before this function returns.
    return orvane::testing::runTask(resolveLiveElementSets(resolver, fallback, std::move(wanted), instant, now));
  }

  // Constant, so a test ages a failure by moving lastFailureAt back rather than by moving the
  // clock.
  const DateTime now = DateTime::utc(2024, 5, 1, 12);
  std::shared_ptr<LiveElementSetResolver> resolver = std::make_shared<LiveElementSetResolver>();
  int archiveLookups = 0;
  int fallbackCalls = 0;
  bool archiveFails = false;
  // Only the ISS is archived; the CSS can come from the current sets alone.
  std::optional<std::string> archiveText = kIssThen + "\n";  // none: no archive row for the time
  bool fallbackFails = false;
  // Listed in another order than the wanted one, and with an unreadable entry, so that both the
  // reordering and the skipping show.
  std::vector<LiveSatelliteInput> current{{"CSS", kCssNow}, {"ISS", kIssNow}, {"junk", "not a set"}};
};

// A list that holds a satellite twice is read in order: the later set stands.
TEST_F(LiveElementSetResolverTest, TheLaterOfTwoCurrentSetsOfOneSatelliteIsUsed) {
  current = {{"ISS (old)", kIssThen}, {"CSS", kCssNow}, {"ISS", kIssNow}};
  const auto inputs = resolve(now, {{25544, "ISS"}});
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].elementSetText, kIssNow);
}

TEST_F(LiveElementSetResolverTest, RecentAndFutureInstantsUseTheCurrentSetsInTheWantedOrder) {
  // Six hours back is the last instant that still counts as recent; the next test goes one minute
  // further.
  for (const DateTime instant : {now, now - Duration::hours(6), now + Duration::days(2)}) {
    const auto inputs = resolve(instant);
    ASSERT_EQ(inputs.size(), 2u) << "a number found nowhere is left out";
    EXPECT_EQ(inputs[0], (LiveSatelliteInput{"ISS", kIssNow}));
    EXPECT_EQ(inputs[1], (LiveSatelliteInput{"CSS", kCssNow}));
  }
  EXPECT_EQ(archiveLookups, 0);
  // One fetch for each of the three instants: the resolver does not keep the current sets between
  // calls.
  EXPECT_EQ(fallbackCalls, 3);
}

TEST_F(LiveElementSetResolverTest, APastInstantTakesTheArchiveAndFillsWhatItLacksFromOneCurrentFetch) {
  const DateTime then = now - Duration::hours(6) - Duration::minutes(1);
  const auto inputs = resolve(then, {{48274, "Tianhe"}, {25544, "Station"}});
  ASSERT_EQ(inputs.size(), 2u);
  // A set from the current list keeps that list's label, "CSS", not the wanted "Tianhe".
  EXPECT_EQ(inputs[0], (LiveSatelliteInput{"CSS", kCssNow}));
  EXPECT_EQ(inputs[1].label, "Station") << "archive sets carry the wanted label";
  EXPECT_NE(inputs[1].elementSetText.find("24100.5"), std::string::npos);
  EXPECT_EQ(archiveLookups, 1);
  EXPECT_EQ(fallbackCalls, 1);

  // Everything wanted is in the archive: no current fetch.
  EXPECT_EQ(resolve(then, {{25544, "ISS"}}).size(), 1u);
  EXPECT_EQ(fallbackCalls, 1);
}

TEST_F(LiveElementSetResolverTest, TheArchiveIsKeptForLaterInstantsWithinHalfAnHour) {
  const DateTime then = now - Duration::days(3);
  resolve(then);
  resolve(then + Duration::minutes(29));
  EXPECT_EQ(archiveLookups, 1);
  resolve(then + Duration::minutes(30));
  EXPECT_EQ(archiveLookups, 2) << "30 minutes after the loaded instant is too far";
  // The lookup above moved the loaded instant to +30 minutes. This one lies a minute before it,
  // and the half hour counts forward only.
  resolve(then + Duration::minutes(29));
  EXPECT_EQ(archiveLookups, 3) << "an instant before the loaded one is looked up again";
}

TEST_F(LiveElementSetResolverTest, AFailedLookupFallsBackAndIsNotRepeatedWithinTwoMinutes) {
  archiveFails = true;
  const DateTime then = now - Duration::days(3);
  const auto inputs = resolve(then);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0], (LiveSatelliteInput{"ISS", kIssNow}));
  // The failure is stamped with the present, not with the instant that was asked for, so the pause
  // holds for other instants too.
  EXPECT_EQ(resolver->lastFailureAt, now);
  resolve(then + Duration::hours(1));
  EXPECT_EQ(archiveLookups, 1);

  // Later than two minutes the archive is asked again; a failing current
  // fetch counts as no sets.
  resolver->lastFailureAt = now - Duration::minutes(2) + Duration::seconds(1);
  // The failure is now 1 min 59 s old, so the pause still holds.
  resolve(then);
  EXPECT_EQ(archiveLookups, 1) << "just under two minutes";
  // Exactly two minutes old: the pause is over.
  resolver->lastFailureAt = now - Duration::minutes(2);
  archiveFails = false;
  fallbackFails = true;
  const auto archived = resolve(then);
  EXPECT_EQ(archiveLookups, 2);
  // The ISS comes from the archive; the CSS would need the current fetch, whose exception is
  // swallowed and leaves it out.
  ASSERT_EQ(archived.size(), 1u);
  EXPECT_EQ(archived[0].label, "ISS");
}

TEST_F(LiveElementSetResolverTest, AFailedLookupForAnotherTimeNeverHandsOnTheSetsLoadedBefore) {
  const DateTime then = now - Duration::days(3);
  EXPECT_NE(resolve(then)[0].elementSetText.find("24100.5"), std::string::npos);
  archiveFails = true;
  // Two hours is beyond the half hour for which a loaded archive serves, so a new lookup is made,
  // and it fails.
  const auto later = resolve(then + Duration::hours(2));
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0], (LiveSatelliteInput{"ISS", kIssNow})) << "the current set, not the one of three days ago";
  const auto stillLater = resolve(then + Duration::hours(3));
  EXPECT_EQ(stillLater[0], (LiveSatelliteInput{"ISS", kIssNow})) << "nor while the failure is recent";
  EXPECT_EQ(archiveLookups, 2);
}

TEST_F(LiveElementSetResolverTest, AMissingArchiveRowIsKeptLikeARealOne) {
  archiveText.reset();
  const DateTime then = now - Duration::days(3);
  EXPECT_EQ(resolve(then)[0], (LiveSatelliteInput{"ISS", kIssNow}));
  EXPECT_EQ(resolve(then + Duration::minutes(20))[0], (LiveSatelliteInput{"ISS", kIssNow}));
  EXPECT_EQ(archiveLookups, 1) << "no second question within half an hour of the empty answer";
  // An empty answer is not a failure: it is kept for its half hour and starts no two-minute pause.
  EXPECT_FALSE(resolver->lastFailureAt);
}

TEST_F(LiveElementSetResolverTest, AnUnreadableCatalogueCountsAsAFailure) {
  // The ISS set before the broken line is readable by itself, yet the whole catalogue is turned
  // down, and the result below is the current set.
  archiveText = kIssThen + "\nbroken line\n";
  const DateTime then = now - Duration::days(3);
  const auto inputs = resolve(then);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0], (LiveSatelliteInput{"ISS", kIssNow}));
  EXPECT_EQ(resolver->lastFailureAt, now);
  EXPECT_FALSE(resolver->loadedFor) << "nothing is kept of the unreadable catalogue";
}

}  // namespace
}  // namespace orvane::aerospace
