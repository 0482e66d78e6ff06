#pragma once

#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>

#include "common/context/now_tick_counter.h"
#include "common/net/back_online_signal.h"
#include "common/widgets/cards/source_failure_line.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/queued_call.h"
#include "platform/core/async.h"
#include "weather/space_weather/space_weather_card_cycle.h"

namespace orvane::weather {

// The view of one space-weather card over its SpaceWeatherCardCycle: makes
// the cycle when first shown (its texts in the language of the view then),
// starts it on the connectivity and minute counters, builds the card's frame
// again after every change of the cycle, and disposes of the cycle when it
// goes, so that answers still out change nothing.
template <typename Data>
class SpaceWeatherCardView : public QWidget {
 public:
  using Cycle = SpaceWeatherCardCycle<Data>;

  ~SpaceWeatherCardView() override {
    // The footer follows the cycle's issue log: it goes before the cycle.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    if (cycle_) cycle_->dispose();
  }

  // None until the card is first shown.
  const std::shared_ptr<Cycle>& cycle() const { return cycle_; }

  // Builds the frame again from the cycle's state.
  void rebuild() {
    if (!cycle_) return;
    common::clearLayout(layout());
    layout()->addWidget(buildFrame(*cycle_));
  }

 protected:
  explicit SpaceWeatherCardView(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
  }

  // How the card's cycle fetches and judges its product.
  virtual typename Cycle::Behaviour behaviour() = 0;
  // The frame of the card for the cycle's state.
  virtual QWidget* buildFrame(Cycle& cycle) = 0;

  // The failure of the cycle's last load from `source` (as the failure line
  // names it) with the time of the answer still shown; none after a success.
  std::optional<common::SourceFailure> failureOf(const Cycle& cycle, const QString& source) const {
    if (!cycle.failure()) return std::nullopt;
    return common::SourceFailure{.source = source,
                                 .reason = common::fetchOutcomeText(this, *cycle.failure()),
                                 .keptAnswerAt = cycle.answeredAt()};
  }

  // Runs the refresh button's reload.
  void refresh() {
    if (cycle_) platform::runDetached(cycle_->refresh());
  }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (cycle_) return;
    cycle_ = Cycle::create(behaviour());
    const QPointer<SpaceWeatherCardView> self(this);
    cycle_->setOnRebuild([self] {
      if (self) self->queuedRebuild_.schedule();
    });
    rebuild();
    platform::runDetached(cycle_->start({.connectivityRestored = &common::backOnlineSignal(),
                                         .minuteRefresh = &common::nowTickCounter()}));
  }

 private:
  std::shared_ptr<Cycle> cycle_;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
};

}  // namespace orvane::weather
