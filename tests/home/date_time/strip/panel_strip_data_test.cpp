#include "home/date_time/strip/panel_strip_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/completer.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;

// A Moon computation that answers when the test says so.
struct PendingPhases {
  std::vector<std::pair<astro::sky::SkyBodyRequest, platform::Completer<astro::sky::SkyBodyNumbers>>> requests;

  MoonPhaseComputer computer() {
    return [this](astro::sky::SkyBodyRequest request) -> QCoro::Task<astro::sky::SkyBodyNumbers> {
      platform::Completer<astro::sky::SkyBodyNumbers> answer;
      requests.emplace_back(request, answer);
      co_return co_await answer;
    };
  }
  void answerAll(double phase) {
    for (auto& [request, answer] : requests) {
      astro::sky::SkyBodyNumbers numbers;
      numbers.moonPhaseAngle = phase + static_cast<double>(request.wallClock.day);
      if (!answer.isCompleted()) answer.complete(numbers);
    }
    testing::runLoopFor(std::chrono::milliseconds(20));
  }
};

class PanelStripDataTest : public ::testing::Test {
 protected:
  testing::ScopedTimeZone zone_{"UTC"};
  PendingPhases phases_;
  DayEventCache cache_;
};

TEST_F(PanelStripDataTest, PhaseAnglesAreComputedOncePerDayAndAnnounced) {
  PanelStripData data(cache_, phases_.computer());
  int changes = 0;
  data.onChanged = [&] { ++changes; };
  const DateTime day = DateTime::local(2024, 1, 11, 18);
  // Without a place nothing is asked.
  EXPECT_FALSE(data.moonPhaseAngleForDay(day));
  EXPECT_TRUE(phases_.requests.empty());

  data.dayCache.updatePlace(48.1, 11.6);
  EXPECT_FALSE(data.moonPhaseAngleForDay(day));
  EXPECT_FALSE(data.moonPhaseAngleForDay(day));
  ASSERT_EQ(phases_.requests.size(), 1u);
  // Asked for noon of the day at the place.
  EXPECT_EQ(phases_.requests[0].first.wallClock.hour, 12);
  EXPECT_EQ(phases_.requests[0].first.wallClock.day, 11);
  EXPECT_DOUBLE_EQ(phases_.requests[0].first.latitude, 48.1);

  phases_.answerAll(100);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(data.moonPhaseAngleForDay(day), 111);
  EXPECT_EQ(phases_.requests.size(), 1u);
}

TEST_F(PanelStripDataTest, KeepsTheLatestSixtyFourDaysAndNothingAfterDisposal) {
  PanelStripData data(cache_, phases_.computer());
  data.dayCache.updatePlace(48.1, 11.6);
  for (int i = 0; i < 65; ++i) data.moonPhaseAngleForDay(DateTime::local(2024, 1, 1 + i));
  phases_.answerAll(0);
  EXPECT_EQ(data.dayCache.moonPhaseByDay().size(), 64u);
  // The first day was dropped and is asked again.
  const std::size_t before = phases_.requests.size();
  EXPECT_FALSE(data.moonPhaseAngleForDay(DateTime::local(2024, 1, 1)));
  EXPECT_EQ(phases_.requests.size(), before + 1);
  EXPECT_TRUE(data.moonPhaseAngleForDay(DateTime::local(2024, 3, 5)));

  data.dayCache.dispose();
  phases_.answerAll(0);
  EXPECT_FALSE(data.dayCache.moonPhaseByDay().contains(dayKey(DateTime::local(2024, 1, 1))));
}

// The data of a panel is dropped only at the next lookup, after its state
// (and the day cache in it) went: an answer arriving between must not touch
// the cache.
TEST_F(PanelStripDataTest, AnAnswerAfterTheDayCacheWentIsDropped) {
  auto cache = std::make_unique<DayEventCache>();
  PanelStripData data(*cache, phases_.computer());
  int changes = 0;
  data.onChanged = [&] { ++changes; };
  cache->updatePlace(48.1, 11.6);
  EXPECT_FALSE(data.moonPhaseAngleForDay(DateTime::local(2024, 1, 11)));
  ASSERT_EQ(phases_.requests.size(), 1u);
  cache.reset();
  phases_.answerAll(0);
  EXPECT_EQ(changes, 0);
}

TEST_F(PanelStripDataTest, PrincipalPhaseDaysAreComputedOnFirstUseAndKept) {
  PanelStripData data(cache_, phases_.computer());
  // Full moon of 25 January 2024, 17:54 UTC.
  EXPECT_TRUE(data.hasPrincipalPhaseOnDay(DateTime::local(2024, 1, 25, 3)));
  EXPECT_FALSE(data.hasPrincipalPhaseOnDay(DateTime::local(2024, 1, 26)));
  EXPECT_EQ(data.dayCache.principalPhaseByDay().size(), 2u);
  // A new place empties the marks.
  data.dayCache.updatePlace(10, 10);
  EXPECT_EQ(data.dayCache.principalPhaseByDay().size(), 0u);
}

}  // namespace
}  // namespace orvane::home
