/*
 * Drives the weather tab's loader against a port whose answers are held back in completers. A load
 * call records its request at once and then waits. The test completes the recorded answer and
 * drains the microtasks, and only then looks at the key, the loading and failed states, the
 * forecast and the rebuild count.
 */
#include "planning/ephemeris/weather_tab/weather_tab_loader.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "planning/ephemeris/weather_tab/ports.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning::ephemeris {
namespace {

// A forecast source whose answers the test gives, one pending call at a time.
struct PendingSource {
  struct Call {
    bool archive;
    double latitude;
    double longitude;
    platform::Completer<TabForecast> answer;
  };
  // In order of request, so an index picks the load to answer and a test can answer them out of
  // order.
  std::vector<Call> calls;
};

class WeatherTabLoaderTest : public ::testing::Test {
 protected:
  WeatherTabLoaderTest()
      : fill(weatherTabForecastPort, [this](WeatherTabForecastPort& port) {
          port.fetchPointForecast = [this](double lat, double lon) -> QCoro::Task<TabForecast> {
            source.calls.push_back({false, lat, lon, {}});
            co_return co_await source.calls.back().answer;
          };
          port.fetchArchiveHours = [this](base::DateTime, base::DateTime, double lat,
                                          double lon) -> QCoro::Task<TabForecast> {
            source.calls.push_back({true, lat, lon, {}});
            co_return co_await source.calls.back().answer;
          };
        }) {
    // Sixteen is therefore the most loads a test may start: one more push_back would reallocate
    // the vector and move completers that are being awaited.
    source.calls.reserve(16);  // completers stay where the coroutines await them
  }
  ~WeatherTabLoaderTest() override {
    // Ends the loads a test left waiting, so that no coroutine outlives it.
    for (auto& call : source.calls) {
      if (!call.answer.isCompleted()) call.answer.completeError(std::make_exception_ptr(std::runtime_error("over")));
    }
    // Runs the resumed coroutines now, while the members they use still exist; those are destroyed
    // after this body.
    platform::drainMicrotasks();
  }

  // Now is fixed at noon on 14 July, so the day alone sets the distance: 14 is today, 15 tomorrow
  // and 7 a week back.
  WeatherTabLoadInputs inputs(int day, int hour = 20) const {
    WeatherTabLoadInputs in;
    in.isCurrentTab = true;
    in.latitude = 47.37;
    in.longitude = 8.54;
    in.planningWallClock = base::DateTime::local(2026, 7, day, hour, 40);
    in.nowWallClock = base::DateTime::local(2026, 7, 14, 12);
    return in;
  }
  // The day in the single hour tells a test which answer the loader kept.
  static TabForecast oneHour(int day) {
    TabForecast forecast;
    forecast.hours.push_back({});
    forecast.hours.back().time = {2026, 7, day, 21};
    return forecast;
  }

  // Declared before fill, so it outlives the port functions that record into it.
  PendingSource source;
  testing::ScopedPortFill<WeatherTabForecastPort> fill;
  int rebuilds = 0;
};

TEST_F(WeatherTabLoaderTest, LoadsOnlyWhileCurrentAndForASetPlace) {
  WeatherTabLoader loader([this] { ++rebuilds; });
  WeatherTabLoadInputs in = inputs(14);
  in.isCurrentTab = false;
  loader.loadWeatherForTab(in);
  in.isCurrentTab = true;
  // Zero for both coordinates counts as no place set, so even the current tab asks for nothing.
  in.latitude = 0;
  in.longitude = 0;
  loader.loadWeatherForTab(in);
  EXPECT_TRUE(source.calls.empty());
  EXPECT_FALSE(loader.loading());
}

TEST_F(WeatherTabLoaderTest, OneLoadPerKeyAndTheArchiveForOldDays) {
  WeatherTabLoader loader([this] { ++rebuilds; });
  loader.loadWeatherForTab(inputs(14));
  loader.loadWeatherForTab(inputs(14, 3));  // same day: the hour only moves
  // No drain is needed before this check: the request reaches the port inside the load call
  // itself.
  ASSERT_EQ(source.calls.size(), 1u);
  EXPECT_FALSE(source.calls[0].archive);
  // The numbers agree with the coordinates times 20, rounded: 947.4 gives 947 and 170.8 gives 171.
  // The hour is not part of the key, which is why the second call started nothing.
  EXPECT_EQ(loader.requestKey(), "forecast|947|171|2026-7-14");
  EXPECT_TRUE(loader.loading());
  source.calls[0].answer.complete(oneHour(14));
  platform::drainMicrotasks();
  EXPECT_FALSE(loader.loading());
  ASSERT_TRUE(loader.forecast());
  // The callback ran for the answer, not for the two load calls.
  EXPECT_EQ(rebuilds, 1);

  loader.loadWeatherForTab(inputs(7));  // seven days back
  ASSERT_EQ(source.calls.size(), 2u);
  EXPECT_TRUE(source.calls[1].archive);
  EXPECT_EQ(loader.requestKey()->rfind("archive|", 0), 0u);
  EXPECT_FALSE(loader.forecast()) << "a new key drops the shown hours";
}

TEST_F(WeatherTabLoaderTest, AnAnswerForAnOlderKeyIsDropped) {
  WeatherTabLoader loader([this] { ++rebuilds; });
  loader.loadWeatherForTab(inputs(14));
  loader.loadWeatherForTab(inputs(15));
  ASSERT_EQ(source.calls.size(), 2u);
  source.calls[0].answer.complete(oneHour(14));
  platform::drainMicrotasks();
  // The answer for the 14th must neither be shown nor end the wait for the 15th, whose load is
  // still open.
  EXPECT_FALSE(loader.forecast());
  EXPECT_TRUE(loader.loading());
  EXPECT_EQ(rebuilds, 0);
  source.calls[1].answer.complete(oneHour(15));
  platform::drainMicrotasks();
  EXPECT_EQ(loader.forecast()->hours.front().time.day, 15);
}

TEST_F(WeatherTabLoaderTest, AFailureClearsTheKeyAndIsAskedAgainLater) {
  WeatherTabLoader loader([this] { ++rebuilds; });
  loader.loadWeatherForTab(inputs(14));
  source.calls[0].answer.completeError(std::make_exception_ptr(std::runtime_error("HTTP 503")));
  platform::drainMicrotasks();
  EXPECT_FALSE(loader.requestKey());
  EXPECT_FALSE(loader.loading());
  EXPECT_TRUE(loader.failed());
  EXPECT_EQ(rebuilds, 1);
  // The key is already cleared here, so the key alone would not hold this repeat back.
  loader.loadWeatherForTab(inputs(14));
  EXPECT_EQ(source.calls.size(), 1u) << "not at once: a failing source is not asked at every rebuild";
  loader.loadWeatherForTab(inputs(15));
  EXPECT_EQ(source.calls.size(), 2u) << "another day is asked";
}

TEST_F(WeatherTabLoaderTest, AnAnswerAfterTheTabWentIsDropped) {
  auto loader = std::make_unique<WeatherTabLoader>([this] { ++rebuilds; });
  loader->loadWeatherForTab(inputs(14));
  // The coroutine is still waiting at this point. Its answer comes after the loader is gone and
  // must not reach the callback.
  loader.reset();
  source.calls[0].answer.complete(oneHour(14));
  platform::drainMicrotasks();
  EXPECT_EQ(rebuilds, 0);
}

TEST(WeatherTabLoaderWithoutSourceTest, FailsCleanlyWithoutAForecastSource) {
  // With both port functions empty, the load has to end in the failed state instead of throwing
  // out of the call.
  testing::ScopedPortFill<WeatherTabForecastPort> empty(weatherTabForecastPort, [](WeatherTabForecastPort& port) {
    port = {};
  });
  int rebuilds = 0;
  WeatherTabLoader loader([&] { ++rebuilds; });
  WeatherTabLoadInputs in;
  in.isCurrentTab = true;
  in.latitude = 1;
  in.longitude = 1;
  in.planningWallClock = base::DateTime::local(2026, 7, 14, 12);
  in.nowWallClock = in.planningWallClock;
  loader.loadWeatherForTab(in);
  platform::drainMicrotasks();
  EXPECT_TRUE(loader.failed());
  EXPECT_FALSE(loader.loading());
}

}  // namespace
}  // namespace orvane::planning::ephemeris
