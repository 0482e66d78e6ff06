#include "common/context/planning_context.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCoroTimer>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "astronomy/time_zones/scoped_zone_tree.h"
#include "astronomy/time_zones/services/ports.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "astronomy/time_zones/services/time_zone_confirmation.h"
#include "common/context/planning_dates.h"
#include "common/context/planning_test_support.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::common {
namespace {

using base::DateTime;
using testing::dayWith;
using testing::FakeDayComputer;
using testing::FakeSkyComputer;
using testing::ordinarySunList;

// Lets every computation started by a test end, then every continuation run.
void settle() {
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  platform::drainMicrotasks();
}

// A context whose sky answers when the test says and whose days are computed
// on a worker (held there until the test releases them while gated).
class PlanningContextTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SelectedTimeZone::instance().resetDisplayZoneToDevice(); }
  void TearDown() override {
    answerSky();
    days.setGated(false);
    settle();
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
  }

  // How often each dependant has been moved and recomputed so far.
  struct Counts {
    std::size_t skyComputations;
    std::size_t dayComputations;
    std::int64_t timelineGeneration;
  };
  Counts counts() const { return {sky.calls().size(), days.calls(), timeline.generation()}; }
  // Answering resumes the refresh loop, which may ask again at once.
  void answerNextSky() { sky.answer(answered++); }
  void answerSky() {
    while (answered < sky.calls().size()) answerNextSky();
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  FakeSkyComputer sky;
  std::size_t answered = 0;
  FakeDayComputer days{[](const SunEventDayRequest&, std::size_t call) {
                         SunEventDay day = dayWith(ordinarySunList());
                         day.daySamples[0] = static_cast<double>(call);
                         return day;
                       }};
  PlanningContext context{testing::fakeComputations(sky, days)};
  SkyBodyPositions& positions = context.skyBodyPositions();
  SunEventTimeline& timeline = context.sunEventTimeline();
};

TEST_F(PlanningContextTest, AClockChangeMovesAndRecomputesBothDependantsOnce) {
  const Counts before = counts();
  int timelineNotes = 0;
  int positionsNotes = 0;
  auto timelineListener = timeline.addListener([&] { ++timelineNotes; });
  auto positionsListener = positions.addListener([&] { ++positionsNotes; });

  const DateTime t = DateTime::local(2024, 6, 1, 22);
  context.applyPlanningTime(t);
  EXPECT_EQ(positions.time(), t);
  EXPECT_EQ(timeline.date(), t);
  ASSERT_TRUE(days.waitForCalls(before.dayComputations + 1));
  answerSky();
  settle();

  const Counts after = counts();
  EXPECT_EQ(after.skyComputations, before.skyComputations + 1);
  EXPECT_EQ(after.dayComputations, before.dayComputations + 1);
  EXPECT_EQ(after.timelineGeneration, before.timelineGeneration + 1);
  EXPECT_EQ(days.request(after.dayComputations - 1).day, 1);
  EXPECT_TRUE(positions.valid());
  EXPECT_TRUE(timeline.computed());
  EXPECT_EQ(timelineNotes, 1);
  EXPECT_EQ(positionsNotes, 1);
}

TEST_F(PlanningContextTest, APlaceChangeMovesAndRecomputesBothDependantsOnceInThePlacesZone) {
  context.applyPlanningTime(DateTime::utc(2024, 1, 1, 20));
  answerSky();
  settle();
  const Counts before = counts();

  context.setPlanningLocation(GeoPoint{27.7172, 85.324});  // Kathmandu: the display zone changes too
  answerSky();
  settle();

  const Counts after = counts();
  EXPECT_EQ(after.skyComputations, before.skyComputations + 1);
  EXPECT_EQ(after.dayComputations, before.dayComputations + 1);
  EXPECT_EQ(after.timelineGeneration, before.timelineGeneration + 1);
  const astro::sky::SkyBodyRequest& skyRequest = sky.calls().back().request;
  EXPECT_DOUBLE_EQ(skyRequest.latitude, 27.7172);
  EXPECT_DOUBLE_EQ(skyRequest.utcOffsetHours, 5.75) << "computed in the place's zone";
  const SunEventDayRequest day = days.request(after.dayComputations - 1);
  EXPECT_DOUBLE_EQ(day.latitude, 27.7172);
  EXPECT_DOUBLE_EQ(day.utcOffsetHours, 5.75);
  EXPECT_EQ(day.day, 2) << "20:00 UTC on 1 January is already the 2nd in Nepal";
  EXPECT_TRUE(positions.valid());
  EXPECT_TRUE(timeline.computed());
}

TEST_F(PlanningContextTest, ResultsForATimeOrPlaceLeftMeanwhileAreDropped) {
  days.setGated(true);
  context.applyPlanningTime(DateTime::local(2024, 6, 1, 22));
  ASSERT_TRUE(days.waitForCalls(1));
  ASSERT_EQ(sky.calls().size(), 1u);
  context.setPlanningLocation(GeoPoint{48.1, 11.6});
  ASSERT_TRUE(days.waitForCalls(2));
  EXPECT_EQ(sky.calls().size(), 1u) << "one sky computation in flight";

  // The first results arrive last and are dropped; the second are applied.
  days.release(1);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return timeline.computed(); }));
  days.release(0);
  answerNextSky();
  EXPECT_FALSE(positions.valid()) << "the result for the old place";
  ASSERT_EQ(sky.calls().size(), 2u) << "one more computation for the newest place";
  answerNextSky();
  settle();

  EXPECT_EQ(timeline.daySamples()[0], 1) << "the day of the second computation";
  EXPECT_DOUBLE_EQ(timeline.latitude(), 48.1);
  EXPECT_TRUE(positions.valid());
  EXPECT_EQ(positions.numbers().sunAltitude, 1) << "the sky of the second computation";
  EXPECT_DOUBLE_EQ(sky.calls().back().request.latitude, 48.1);
}

TEST_F(PlanningContextTest, MovingTheDependantsLeavesThePlanningPlaceAlone) {
  EXPECT_FALSE(context.hasSkyPlace()) << "created where no place is";
  context.applyPlanningTime(DateTime::utc(2024, 3, 1, 12));
  EXPECT_FALSE(context.hasSkyPlace()) << "a new time is no place";
  context.moveTo(35.1, 139.2, false);
  EXPECT_TRUE(context.hasSkyPlace()) << "the device position's move, as much as the planning place's";
  EXPECT_EQ(context.place().value(), std::nullopt);
  EXPECT_DOUBLE_EQ(positions.latitude(), 35.1);
  EXPECT_DOUBLE_EQ(timeline.longitude(), 139.2);
  EXPECT_EQ(platform::SelectedTimeZone::instance().displayZoneStatus(), platform::EphemerisTimezoneStatus::device)
      << "no zone confirmation was asked for";
}

TEST_F(PlanningContextTest, ALaterZoneAnswerMovesTheDependantsAgain) {
  // Without the zone tree the offline zones are the fixed-offset bands:
  // longitude 7.46 lies within 5 km of the border at 7.5, so the network is asked.
  astro::testing::ScopedZoneTree noTree{nullptr, nullptr};
  QTimer release;
  release.setSingleShot(true);
  std::optional<std::string> answer;
  struct LookupScope {
    ~LookupScope() { astro::timeZonesGeodataPort.clear(); }
  } lookupScope;
  astro::TimeZoneConfirmation::NetworkZoneLookup lookup = [&](double, double) -> QCoro::Task<std::optional<std::string>> {
    release.start(std::chrono::hours(1));
    co_await release;
    co_return answer;
  };
  astro::timeZonesGeodataPort.fill({lookup});
  context.applyPlanningTime(DateTime::utc(2024, 6, 1, 12));
  answerSky();
  settle();
  const Counts before = counts();

  context.setPlanningLocation(GeoPoint{0.0, 7.46});
  answerSky();
  settle();
  const Counts offline = counts();
  EXPECT_EQ(offline.dayComputations, before.dayComputations + 1);
  EXPECT_DOUBLE_EQ(days.request(offline.dayComputations - 1).utcOffsetHours, 0) << "the offline band, Etc/GMT";

  answer = "Africa/Lagos";
  release.start(0);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return days.calls() > offline.dayComputations; }));
  answerSky();
  settle();
  const Counts corrected = counts();
  EXPECT_EQ(corrected.skyComputations, offline.skyComputations + 1);
  EXPECT_EQ(corrected.dayComputations, offline.dayComputations + 1);
  EXPECT_DOUBLE_EQ(days.request(corrected.dayComputations - 1).utcOffsetHours, 1);
  EXPECT_DOUBLE_EQ(sky.calls().back().request.utcOffsetHours, 1);
}

TEST(PlanningContext, AContextGoneBeforeItsScheduledFrameIsLeftAlone) {
  FakeSkyComputer sky{true};
  FakeDayComputer days{[](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); }};
  auto context = std::make_unique<PlanningContext>(testing::fakeComputations(sky, days));
  context->schedulePlanningTime(DateTime::local(2024, 6, 1, 10));
  context.reset();
  platform::FrameScheduler::instance().pumpFrame();  // AddressSanitizer reports any touch of the freed context
  EXPECT_TRUE(sky.calls().empty());
  settle();
}

}  // namespace
}  // namespace orvane::common
