#pragma once

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "common/context/now_tick_counter.h"
#include "common/net/back_online_signal.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/queued_call.h"
#include "platform/core/async.h"
#include "weather/space_weather/space_weather_card_state.h"

namespace orvane::weather {

// The view of one space-weather card over its state (a
// SpaceWeatherCardState): makes the state when first shown (its texts in the
// language of the view then), starts it on its counters, builds the card's
// frame again after every change of the state, and disposes of the state
// when it goes, so that answers still out change nothing.
template <typename State>
class SpaceWeatherStateView : public QWidget {
 public:
  ~SpaceWeatherStateView() override {
    // The footer follows the state's issue log: it goes before the state.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    if (state_) state_->dispose();
  }

  // None until the card is first shown.
  const std::shared_ptr<State>& state() const { return state_; }

  // Builds the frame again from the state.
  void rebuild() {
    if (!state_) return;
    auto* column = static_cast<QVBoxLayout*>(layout());
    common::clearLayout(column);
    column->addWidget(buildFrame(*state_));
    if (topAligned_) column->addStretch(1);
  }

 protected:
  // `triggers` the counters the shown card reloads on (by default the app's
  // connectivity and minute counters); `topAligned`: the card keeps its own
  // height at the top of a taller view.
  explicit SpaceWeatherStateView(QWidget* parent,
                                 SpaceWeatherCardTriggers triggers = {.connectivityRestored = &common::backOnlineSignal(),
                                                                      .minuteRefresh = &common::nowTickCounter()},
                                 bool topAligned = false)
      : QWidget(parent), triggers_(triggers), topAligned_(topAligned) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
  }

  // The card's state, made when it is first shown.
  virtual std::shared_ptr<State> createState() = 0;
  // The frame of the card for the state.
  virtual QWidget* buildFrame(State& state) = 0;

  // Runs the refresh button's reload.
  void refresh() {
    if (state_) platform::runDetached(state_->refresh());
  }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (state_) return;
    state_ = createState();
    const QPointer<SpaceWeatherStateView> self(this);
    state_->setOnRebuild([self] {
      if (self) self->queuedRebuild_.schedule();
    });
    rebuild();
    platform::runDetached(state_->start(triggers_));
  }

  // Schedules one rebuild on a later turn of the loop.
  void scheduleRebuild() { queuedRebuild_.schedule(); }

 private:
  SpaceWeatherCardTriggers triggers_;
  bool topAligned_;
  std::shared_ptr<State> state_;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
