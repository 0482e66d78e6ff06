/*
 * Checks how eclipses are listed between two times and how a store shares one such list between
 * views. The listing is tested both as a direct call and as a task run in a worker, with bounds,
 * order and dates before 1970. The store tests queue callbacks, run the event loop until they have
 * fired, and then ask again to see whether the list was kept or, after a failure, loaded anew.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "astronomy/engine/engine_errors.h"
#include "planning/eclipse_catalogue/eclipse_catalogue_loader.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using astro::EclipseFamily;
using astro::EclipseKind;
using base::ZonedDateTime;

TEST(EclipseCatalogueLoader, BoundsRoundTowardsMinusInfinity) {
  struct Case {
    std::int64_t micros, ms;
  };
  // Plain integer division would round towards zero and give 0 for -1 and -1 for -1001. Rounding
  // down gives -1 and -2, so times before 1970 follow the same rule as later ones.
  for (const Case& c : {Case{1999, 1}, Case{1000, 1}, Case{0, 0}, Case{-1, -1}, Case{-1000, -1}, Case{-1001, -2}}) {
    EXPECT_EQ(eclipseBoundMs(ZonedDateTime(c.micros, 0)), c.ms) << c.micros;
  }
}

// 2025: total lunar 14 March, partial solar 29 March, total lunar 7
// September, partial solar 21 September, interleaved by peak.
TEST(EclipseCatalogueLoader, AYearInTheWorkerSortedByPeak) {
  const std::vector<planning::EclipseEntry> year =
      testing::runTask(loadEclipseCatalogue(ZonedDateTime::utc(2025, 1, 1), ZonedDateTime::utc(2025, 12, 31)),
                       std::chrono::seconds(60));
  // Must stop the test on a mismatch: the loop runs to year.size() and would read past the
  // four-element arrays.
  ASSERT_EQ(year.size(), 4u);
  const EclipseFamily families[] = {EclipseFamily::lunar, EclipseFamily::solar, EclipseFamily::lunar,
                                    EclipseFamily::solar};
  const EclipseKind kinds[] = {EclipseKind::Total, EclipseKind::Partial, EclipseKind::Total, EclipseKind::Partial};
  const int months[] = {3, 3, 9, 9};
  for (std::size_t i = 0; i < year.size(); ++i) {
    EXPECT_EQ(year[i].family, families[i]);
    EXPECT_EQ(year[i].kind, kinds[i]);
    EXPECT_EQ(planning::eclipsePeakUtc(year[i]).month(), months[i]);
    if (i > 0) EXPECT_LT(year[i - 1].peakMs, year[i].peakMs);
  }
  // A global partial solar eclipse has no obscuration; a total lunar one has 1.
  EXPECT_TRUE(std::isnan(year[1].obscuration));
  EXPECT_EQ(year[0].obscuration, 1.0);
}

TEST(EclipseCatalogueLoader, BothBoundsIncludeAPeakOnThem) {
  const std::vector<planning::EclipseEntry> year =
      collectEclipses(ZonedDateTime::utc(2025, 1, 1), ZonedDateTime::utc(2025, 12, 31));
  ASSERT_FALSE(year.empty());
  const ZonedDateTime peak = planning::eclipsePeakUtc(year[0]);
  EXPECT_EQ(collectEclipses(peak, peak).size(), 1u);
  // The lower bound lies 1 ms after the upper one, and the result is an empty list.
  EXPECT_TRUE(collectEclipses(ZonedDateTime::fromMillisecondsSinceEpoch(year[0].peakMs + 1), peak).empty());
  // The peak is the first of the year, so a range ending exactly on it holds just that one; ending
  // 1 ms earlier, as below, it holds none.
  EXPECT_EQ(collectEclipses(ZonedDateTime::utc(2025, 1, 1), peak).size(), 1u);
  EXPECT_TRUE(
      collectEclipses(ZonedDateTime::utc(2025, 1, 1), ZonedDateTime::fromMillisecondsSinceEpoch(year[0].peakMs - 1))
          .empty());
}

// Before 1970 the peak is negative and reads back as its own UTC date.
TEST(EclipseCatalogueLoader, EclipsesBefore1970) {
  const std::vector<planning::EclipseEntry> entries =
      collectEclipses(ZonedDateTime::utc(1950, 4, 1), ZonedDateTime::utc(1950, 4, 3));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].family, EclipseFamily::lunar);
  EXPECT_EQ(entries[0].kind, EclipseKind::Total);
  EXPECT_LT(entries[0].peakMs, 0);
  EXPECT_EQ(planning::eclipsePeakUtc(entries[0]).day(), 2);
  // The name uses the UTC date, with month and day padded to two digits.
  EXPECT_EQ(planning::eclipseKmlFileName(entries[0]), "tle_1950_04_02.kml");
}

TEST(EclipseCatalogueLoader, TheStoreLoadsOnceForEveryView) {
  EclipseCatalogueStore store(ZonedDateTime::utc(2024, 1, 1), ZonedDateTime::utc(2024, 12, 31));
  // The first two counters add up, so a callback fired twice would show as 8 instead of 4.
  int first = 0, second = 0, later = 0;
  store.whenLoaded([&](const std::vector<planning::EclipseEntry>& list) { first += static_cast<int>(list.size()); });
  store.whenLoaded([&](const std::vector<planning::EclipseEntry>& list) { second += static_cast<int>(list.size()); });
  // The load is asynchronous, and nothing is there until the event loop has run.
  EXPECT_FALSE(store.list());
  ASSERT_TRUE(testing::runLoopUntil([&] { return first > 0 && second > 0; }, std::chrono::seconds(60)));
  EXPECT_EQ(first, 4);
  EXPECT_EQ(second, 4);
  ASSERT_TRUE(store.list());
  // A view opened later gets the kept list at once.
  store.whenLoaded([&](const std::vector<planning::EclipseEntry>& list) { later = static_cast<int>(list.size()); });
  EXPECT_EQ(later, 4);
  // A late request must not call the earlier callbacks again.
  EXPECT_EQ(first, 4);
}

TEST(EclipseCatalogueLoader, AFailedLoadTellsEveryWaitingViewWhyAndTheNextCallLoadsAgain) {
  int attempts = 0;
  EclipseCatalogueStore store(
      ZonedDateTime::utc(2024, 1, 1), ZonedDateTime::utc(2024, 12, 31),
      [&attempts](const ZonedDateTime& from, const ZonedDateTime& to) -> QCoro::Task<std::vector<planning::EclipseEntry>> {
        // In the worker, as the real listing: both views wait meanwhile.
        const bool fail = ++attempts == 1;
        // The worker's lambda takes its values by copy. The counter is read before this point, so
        // the worker never touches it.
        co_return co_await platform::runInBackground([fail, from, to] {
          // The exception leaves the worker through co_await and reaches the store, which passes
          // its text to the failure callbacks.
          if (fail) throw astro::AstroEngineError("Failed to find a lunar eclipse within 12 full moons.");
          return collectEclipses(from, to);
        });
      });
  std::vector<std::string> reasons;
  int loaded = 0;
  for (int i = 0; i < 2; ++i) {
    store.whenLoaded([&](const std::vector<planning::EclipseEntry>&) { ++loaded; },
                     [&](const std::string& reason) { reasons.push_back(reason); });
  }
  ASSERT_TRUE(testing::runLoopUntil([&] { return reasons.size() == 2; }, std::chrono::seconds(60)));
  // Searches for the text instead of comparing it whole, so the reason may say more around it.
  EXPECT_NE(reasons[0].find("Failed to find a lunar eclipse within 12 full moons."), std::string::npos) << reasons[0];
  EXPECT_EQ(reasons[1], reasons[0]);
  EXPECT_EQ(loaded, 0);
  // A failure leaves no list behind, which is what lets the next call start a new load.
  EXPECT_FALSE(store.list());

  store.whenLoaded([&](const std::vector<planning::EclipseEntry>& list) { loaded = static_cast<int>(list.size()); });
  ASSERT_TRUE(testing::runLoopUntil([&] { return loaded > 0; }, std::chrono::seconds(60)));
  EXPECT_EQ(loaded, 4);
  // Two attempts for three requests: the first two views shared the failed load, and the third
  // request started the second.
  EXPECT_EQ(attempts, 2);
}

}  // namespace
}  // namespace orvane::planning
