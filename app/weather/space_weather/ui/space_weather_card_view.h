#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "common/widgets/cards/source_failure_line.h"
#include "weather/space_weather/space_weather_card_cycle.h"
#include "weather/space_weather/ui/space_weather_state_view.h"

namespace orvane::weather {

// The view of a card over a SpaceWeatherCardCycle, which it makes from the
// card's behaviour.
template <typename Data>
class SpaceWeatherCardView : public SpaceWeatherStateView<SpaceWeatherCardCycle<Data>> {
 public:
  using Cycle = SpaceWeatherCardCycle<Data>;

  // None until the card is first shown.
  const std::shared_ptr<Cycle>& cycle() const { return this->state(); }

 protected:
  explicit SpaceWeatherCardView(QWidget* parent) : SpaceWeatherStateView<Cycle>(parent) {}

  // How the card's cycle fetches and judges its product.
  virtual typename Cycle::Behaviour behaviour() = 0;

  std::shared_ptr<Cycle> createState() override { return Cycle::create(behaviour()); }

  // The failure of the cycle's last load from `source` (as the failure line
  // names it) with the time of the answer still shown; none after a success.
  std::optional<common::SourceFailure> failureOf(const Cycle& cycle, const QString& source) const {
    if (!cycle.failure()) return std::nullopt;
    return common::SourceFailure{.source = source,
                                 .reason = common::fetchOutcomeText(this, *cycle.failure()),
                                 .keptAnswerAt = cycle.answeredAt()};
  }
};

}  // namespace orvane::weather
