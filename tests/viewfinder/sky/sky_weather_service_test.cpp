/*
 * Drives the sky weather service with hand-made sources, so that each load waits until the test
 * answers it and time moves only when the test moves it. A refresh reaches the fake loader, which
 * records the call with an open answer; completing that answer lets the service build its model,
 * change its state and revision, and start the next prefetch. Because only one load runs at a
 * time, the tests finish the open prefetches before they expect a new key to load.
 */
#include "viewfinder/sky/sky_weather_service.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "support/async_test_helpers.h"

namespace orvane::viewfinder {
namespace {

using State = SkyWeatherLoadState;
using Answer = platform::Completer<std::optional<GfsGridRequest>>;

const base::DateTime kHour = base::DateTime::utc(2027, 1, 3, 18);

// A 0.25-degree grid of 3 x 3 points centred on the place, one overcast
// level at 2000 m; no levels at all for an empty forecast.
GfsGridRequest cellsAround(double latitude, double longitude, bool withLevel = true) {
  // For 46.5, 8.0 the corners are 46.25, 7.75 and 46.75, 8.25, which three points at steps of 0.25
  // fill exactly.
  GfsGridRequest grid;
  grid.firstLatitude = latitude - 0.25;
  grid.firstLongitude = longitude - 0.25;
  grid.lastLatitude = latitude + 0.25;
  grid.lastLongitude = longitude + 0.25;
  grid.columns = grid.rows = 3;
  if (withLevel) {
    // The outer list has one entry per level, the inner one a value for each of the nine grid
    // points. Cover and heights must have the same number of levels.
    grid.cloudCover = {std::vector<float>(9, 90.0f)};
    grid.heights = {std::vector<float>(9, 2000.0f)};
  }
  return grid;
}

// The coroutine holds its own copy of the completer, which shares its result with the one in
// calls. A test can therefore complete the recorded one, and clearing calls does not take the
// answer away from a load.
QCoro::Task<std::optional<GfsGridRequest>> awaitAnswer(Answer answer) { co_return co_await answer; }

// The places whose aerosol the service asked for.
QCoro::Task<> recordAerosolAsk(std::vector<std::pair<double, double>>* asked, double latitude, double longitude) {
  asked->emplace_back(latitude, longitude);
  co_return;
}

// One request for cells that the test answers.
struct CellsCall {
  base::DateTime time;
  std::optional<std::string> model;
  double latitude = 0;
  double longitude = 0;
  Answer answer;
};

// Stands in for everything the service reads from outside: cells, clock, chosen weather model and
// aerosol. The sources capture this fixture, so the service must not outlive it.
class SkyWeatherServiceTest : public ::testing::Test {
 protected:
  SkyWeatherServiceTest() {
    SkyWeatherSources sources;
    sources.loadCells = [this](base::DateTime time, std::optional<std::string> model, double latitude,
                               double longitude) {
      calls.push_back({time, std::move(model), latitude, longitude, {}});
      return awaitAnswer(calls.back().answer);
    };
    sources.clock = [this] { return now; };
    sources.watchWeatherModel = [this](std::function<void()> changed) {
      return weatherModel.addListener(std::move(changed));
    };
    sources.fetchAerosolDepth = [this](double latitude, double longitude) {
      return recordAerosolAsk(&aerosolAsks, latitude, longitude);
    };
    service = std::make_unique<SkyWeatherService>(std::move(sources));
  }

  // One pass is not enough, since each answer may start the next prefetch. The loop therefore
  // looks for open requests afresh until none is left.
  ~SkyWeatherServiceTest() override {
    // Every load, prefetches included, ends before the service goes.
    while (!open().empty()) answerNext(std::nullopt);
    platform::drainMicrotasks();
  }

  // Starts the refresh without waiting for its end, because a load ends only once the test answers
  // it. Draining the microtasks lets it run as far as its request for cells.
  void refresh(base::DateTime time, double latitude, double longitude,
               std::optional<std::string> model = std::nullopt) {
    platform::runDetached(service->refresh(time, std::move(model), latitude, longitude));
    platform::drainMicrotasks();
  }

  // Lists the unanswered requests in the order they were made, the oldest first. The pointers lead
  // into calls and are void once it is cleared.
  std::deque<CellsCall*> open() {
    std::deque<CellsCall*> waiting;
    for (CellsCall& call : calls) {
      if (!call.answer.isCompleted()) waiting.push_back(&call);
    }
    return waiting;
  }

  // Answers the oldest open request and waits until the answer is applied:
  // the load has ended or the next prefetch has asked.
  void answerNext(std::optional<GfsGridRequest> cells) {
    const std::deque<CellsCall*> waiting = open();
    ASSERT_FALSE(waiting.empty());
    // The count has to be taken before the answer is completed, as the next prefetch may ask at
    // any time after that.
    const std::size_t before = calls.size();
    waiting.front()->answer.complete(std::move(cells));
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !service->isLoading() || calls.size() > before; }));
    platform::drainMicrotasks();
  }

  // Counts prefetches of that hour too, and looks at neither place nor model.
  std::size_t callsFor(base::DateTime time) const {
    std::size_t count = 0;
    for (const CellsCall& call : calls) count += call.time == time ? 1 : 0;
    return count;
  }

  base::DateTime now = base::DateTime::utc(2027, 1, 3, 12);
  platform::ValueNotifier<std::optional<std::string>> weatherModel;
  // A deque keeps its elements in place when one is added at the end, so pointers from open()
  // survive a prefetch that asks meanwhile.
  std::deque<CellsCall> calls;
  std::vector<std::pair<double, double>> aerosolAsks;
  // Declared last and so destroyed first, while the clock, the notifier and the lists its sources
  // refer to still exist.
  std::unique_ptr<SkyWeatherService> service;
};

TEST_F(SkyWeatherServiceTest, TwoCallsForOnePlaceAndHourLoadOnce) {
  refresh(kHour, 46.5, 8.0);
  EXPECT_EQ(service->loadState().value(), State::loading);
  // 18:20 falls into the same hour as 18:00, so both calls have the same key.
  refresh(kHour.add(base::Duration::minutes(20)), 46.5, 8.0);
  ASSERT_EQ(calls.size(), 1u) << "the second call waits for the running load";

  const int revision = service->revision().value();
  answerNext(cellsAround(46.5, 8.0));
  EXPECT_EQ(service->loadState().value(), State::ready);
  EXPECT_GT(service->revision().value(), revision);
  ASSERT_TRUE(service->loadedModel());
  EXPECT_EQ(service->loadedModel()->opacity.size(), std::size_t{GfsGrid::kAzimuthCount});

  // The next call shows the loaded model at once.
  refresh(kHour, 46.5, 8.0);
  // Counts this hour alone, because calls also holds the prefetch that started after the answer.
  EXPECT_EQ(callsFor(kHour), 1u);
  EXPECT_EQ(service->loadState().value(), State::ready);
}

TEST_F(SkyWeatherServiceTest, PlacesOfOneRoundedCellShareTheModel) {
  refresh(kHour, 46.5, 8.0);
  answerNext(cellsAround(46.5, 8.0));
  // In steps of 0.05, 46.524 is 930.48 and 7.976 is 159.52, which round to 930 and 160: again 46.5
  // and 8.0.
  refresh(kHour, 46.524, 7.976);
  EXPECT_EQ(callsFor(kHour), 1u) << "the move stays inside the 0.05-degree cell";
  EXPECT_EQ(service->loadState().value(), State::ready);

  while (!open().empty()) answerNext(std::nullopt);  // the prefetched hours
  // 46.526 is 930.52 steps and rounds to 931, which is 46.55. The prefetches had to end first, or
  // the new key would have waited for them without loading.
  refresh(kHour, 46.526, 8.0);
  EXPECT_EQ(callsFor(kHour), 2u) << "the rounded latitude changed";
  EXPECT_EQ(service->loadState().value(), State::loading);
}

TEST_F(SkyWeatherServiceTest, AModelWithoutCloudLevelsIsEmpty) {
  refresh(kHour, 46.5, 8.0);
  answerNext(cellsAround(46.5, 8.0, false));
  // An answer without levels is a valid result and not a failure: a model is still built and kept,
  // but the state tells the views that it holds no clouds.
  EXPECT_EQ(service->loadState().value(), State::empty);
  ASSERT_TRUE(service->loadedModel());
}

// Runs through both ways to fail, no cells and an error, on either side of the waiting time. The
// cases at 29.999 s and 30 s fix the limit: at exactly 30 s the key may load again.
TEST_F(SkyWeatherServiceTest, AFailedKeyIsAskedAgainOnlyAfterThirtySeconds) {
  struct Case {
    const char* name;
    bool throws;
    base::Duration later;
    bool loadsAgain;
  };
  const Case cases[] = {
      {"no cells, 10 s", false, base::Duration::seconds(10), false},
      {"no cells, 29.999 s", false, base::Duration::milliseconds(29'999), false},
      {"no cells, 30 s", false, base::Duration::seconds(30), true},
      {"no cells, 31 s", false, base::Duration::seconds(31), true},
      {"error, 10 s", true, base::Duration::seconds(10), false},
      {"error, 31 s", true, base::Duration::seconds(31), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same key, so the failure remembered from the last one must be forgotten,
    // and the calls cleared for the counts to start from nothing.
    service->forgetForTesting();
    calls.clear();
    refresh(kHour, 46.5, 8.0);
    if (c.throws) {
      open().front()->answer.completeError(std::make_exception_ptr(std::runtime_error("HTTP 503")));
      platform::drainMicrotasks();
    } else {
      answerNext(std::nullopt);
    }
    EXPECT_EQ(service->loadState().value(), State::failed);
    EXPECT_FALSE(service->isLoading());
    EXPECT_TRUE(open().empty()) << "nothing is prefetched for a failed key";

    // The clock is never set back between cases. The wait runs from the failure just made, so only
    // this step counts.
    now = now.add(c.later);
    refresh(kHour, 46.5, 8.0);
    EXPECT_EQ(calls.size(), c.loadsAgain ? 2u : 1u);
    EXPECT_EQ(service->loadState().value(), c.loadsAgain ? State::loading : State::failed);
    while (!open().empty()) answerNext(std::nullopt);
  }
}

TEST_F(SkyWeatherServiceTest, ALateAnswerIsKeptButTheNewerKeyDecides) {
  refresh(kHour, 46.5, 8.0);
  // Asked while the first load is running, this only changes the requested key. No second load
  // starts, and none is queued.
  refresh(kHour, 47.5, 9.0);
  EXPECT_EQ(calls.size(), 1u) << "one load at a time";
  EXPECT_EQ(service->loadState().value(), State::loading);

  const int revision = service->revision().value();
  answerNext(cellsAround(46.5, 8.0));
  EXPECT_FALSE(service->loadedModel()) << "the older key's model is not shown";
  EXPECT_EQ(service->loadState().value(), State::loading) << "the newer key's state stands";
  // The revision rises although nothing new is shown: it is the signal that makes the views call
  // refresh again, and that call loads the newer key.
  EXPECT_EQ(service->revision().value(), revision + 1) << "the views ask again";
  EXPECT_FALSE(service->isLoading());

  // The view asks again for the newer key, which now loads.
  refresh(kHour, 47.5, 9.0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls.back().latitude, 47.5);
  answerNext(cellsAround(47.5, 9.0));
  EXPECT_EQ(service->loadedKey(), service->requestedKey());

  // The older key comes from the cache: shown at once, without a load.
  while (!open().empty()) answerNext(std::nullopt);
  // Taken after all prefetches have ended, so the one request added later must come from the
  // refresh of the cached key.
  const std::size_t before = calls.size();
  const int shown = service->revision().value();
  refresh(kHour, 46.5, 8.0);
  // Two loads in all for this hour, one for each place. The late answer was stored under its own
  // key and needs no third.
  EXPECT_EQ(callsFor(kHour), 2u);
  EXPECT_EQ(service->loadState().value(), State::ready);
  EXPECT_EQ(service->revision().value(), shown + 1);
  EXPECT_NEAR(service->loadedModel()->latitude, 46.5, 1e-9);
  // Its next hours are prefetched (the first of them asks now).
  EXPECT_EQ(calls.size(), before + 1);
}

TEST_F(SkyWeatherServiceTest, TheNextThreeHoursArePrefetchedOneByOne) {
  refresh(kHour, 46.5, 8.0, "icon_seamless");
  answerNext(cellsAround(46.5, 8.0));
  for (int hour = 1; hour <= 3; ++hour) {
    // In the first round there are two calls, the hour itself and 19:00. The next hour is asked
    // for only after the previous one is answered, with the same model.
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(hour + 1));
    EXPECT_EQ(calls.back().time, kHour.add(base::Duration::hours(hour)));
    EXPECT_EQ(calls.back().model, "icon_seamless");
    answerNext(cellsAround(46.5, 8.0));
  }
  EXPECT_FALSE(service->isLoading());
  // The shown hour and three prefetches make four; the last answer starts no further one.
  EXPECT_EQ(calls.size(), 4u);

  // A prefetched hour is shown from the cache.
  refresh(kHour.add(base::Duration::hours(2)), 46.5, 8.0, "icon_seamless");
  EXPECT_EQ(service->loadState().value(), State::ready);
  EXPECT_EQ(callsFor(kHour.add(base::Duration::hours(2))), 1u);
}

TEST_F(SkyWeatherServiceTest, AChangedWeatherModelRedrawsOnceSubscribed) {
  // The service subscribes to the model on its first refresh, so a change before that leaves the
  // revision at 0.
  weatherModel.setValue("ecmwf_ifs025");
  EXPECT_EQ(service->revision().value(), 0) << "nothing listens before the first call";

  refresh(kHour, 46.5, 8.0);
  // Ends the load first, so that its own changes to the revision are not mixed with those of the
  // model.
  answerNext(std::nullopt);
  const int revision = service->revision().value();
  weatherModel.setValue("icon_seamless");
  EXPECT_EQ(service->revision().value(), revision + 1);
  weatherModel.setValue(std::nullopt);
  EXPECT_EQ(service->revision().value(), revision + 2);
}

TEST_F(SkyWeatherServiceTest, EveryRefreshAsksForTheAerosolOfItsPlace) {
  refresh(kHour, 46.5, 8.0);
  answerNext(cellsAround(46.5, 8.0));
  refresh(kHour, 46.5, 8.0);  // shown from the loaded model
  // A prefetch is still running here, so no cells are loaded for this place yet, but its aerosol
  // is asked for all the same.
  refresh(kHour, 47.1, 9.2);
  const std::vector<std::pair<double, double>> expected{{46.5, 8.0}, {46.5, 8.0}, {47.1, 9.2}};
  EXPECT_EQ(aerosolAsks, expected) << "the fetch itself keeps one series per place for 30 minutes";
}

}  // namespace
}  // namespace orvane::viewfinder
