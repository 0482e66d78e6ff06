/*
 * Checks when a card reloads by itself as its clock ticks and the connection returns. A small card
 * counts its loads and fails on demand, and the test changes two notifiers and reads the counters.
 * Only the first load needs the event loop; the later ones have run by the time setValue()
 * returns.
 */
#include "weather/forecast/ui/forecast_card_frame.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "platform/core/async.h"
#include "platform/core/value_notifier.h"
#include "support/async_test_helpers.h"
#include "weather/forecast/forecast_card_state.h"

namespace orvane::weather {
namespace {

// A card whose load succeeds or fails as the test says, following a tick
// and a restored-connection signal.
class TickingCard : public ForecastCardView {
 public:
  TickingCard(platform::Listenable& tick, platform::Listenable& restored)
      : ForecastCardView(state, nullptr), tick_(tick), restored_(restored) {}

  ForecastCardStatus state;
  bool failing = false;
  int loads = 0;
  int forcedLoads = 0;

 protected:
  QWidget* buildCard() override { return new QLabel("card", this); }
  void startLoad() override {
    followCardChanges({.connectivityRestored = &restored_, .planningTime = &tick_}, PlanningTimeChange::reload,
                      [this](bool force) { return load(force); });
    platform::runDetached(load(false));
  }

 private:
  // Nothing is awaited here, so a load runs to its end as soon as it is called. The state is
  // complete before listeners are told.
  QCoro::Task<> load(bool force) {
    ++loads;
    if (force) ++forcedLoads;
    state.loading = false;
    if (failing) {
      state.forecast.reset();
      state.issueLog.addIssueError("forecast unreachable");
    } else {
      state.issueLog.clearIssueLog();
      state.forecast = PointForecast{};
    }
    state.notifyChanged();
    co_return;
  }

  platform::Listenable& tick_;
  platform::Listenable& restored_;
};

TEST(ForecastCardFrameTest, TheRunningClockReloadsACardButDoesNotRetryAFailedLoad) {
  // The card keeps references to both notifiers, so they are declared first and destroyed last.
  platform::ValueNotifier<int> tick{0};
  platform::ValueNotifier<int> restored{0};
  TickingCard card(tick, restored);
  card.show();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return card.loads == 1; }, std::chrono::seconds(5)));

  tick.setValue(1);
  EXPECT_EQ(card.loads, 2) << "a tick after a good load recomputes from the kept forecast";

  card.failing = true;
  tick.setValue(2);
  ASSERT_EQ(card.loads, 3);
  // Five more ticks, 3 to 7, must leave the counter alone.
  for (int second = 3; second < 8; ++second) tick.setValue(second);
  EXPECT_EQ(card.loads, 3) << "no request every second after a failure";

  // This retry still fails, so the ticks stay without effect until a load succeeds.
  restored.setValue(1);
  EXPECT_EQ(card.loads, 4);
  EXPECT_EQ(card.forcedLoads, 1) << "a restored connection tries again";

  card.failing = false;
  restored.setValue(2);
  tick.setValue(8);
  // One load came from the second restored signal and one from the tick.
  EXPECT_EQ(card.loads, 6) << "after a good load the ticks reload again";
}

}  // namespace
}  // namespace orvane::weather
