#include "weather/forecast/ui/shoot_tonight_card.h"

#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/ui/weather_model_bar.h"
#include "weather/forecast/ui/shoot_tonight_content.h"

namespace orvane::weather {

ShootTonightCard::ShootTonightCard(QWidget* parent)
    : ForecastCardView(state_, parent), services_(WeatherPanelServices::standard(this)) {
  setObjectName("shootTonightCard");
}

ShootTonightCard::ShootTonightCard(ForecastCardServices services, QWidget* parent)
    : ForecastCardView(state_, parent), services_(std::move(services)) {
  setObjectName("shootTonightCard");
}

void ShootTonightCard::startLoad() {
  followCardChanges(ForecastCardChangeSources::app(true), PlanningTimeChange::rebuild,
                    [this](bool force) { return loadShootTonight(state_, services_, force); });
  platform::runDetached(loadShootTonight(state_, services_));
}

QWidget* ShootTonightCard::buildCard() {
  const base::DateTime reference = services_.planningTimeInDisplayZone();
  const std::optional<WeatherWindow> window =
      state_.forecast ? findWeatherWindow(*state_.forecast, reference) : std::optional<WeatherWindow>();
  const QString title = common::viewMessage(this, "title_shoot_tonight");
  QWidget* content = buildForecastCardContent(state_, window.has_value(), [&] {
    return buildShootTonightContent(this, *window, reference);
  }, this);
  return buildForecastCardFrame(
      {.icon = "dark_mode",
       .title = title,
       .infoText = common::viewMessage(this, "info_shoot_tonight_body"),
       .rangeStart = window ? window->rangeStart : reference,
       .rangeEnd = window ? std::optional<base::DateTime>(window->rangeEnd) : std::nullopt,
       .refreshing = state_.refreshing,
       .onRefresh = [this] { platform::runDetached(refreshShootTonight(state_, services_)); },
       // The model choice itself reloads the card.
       .modelChips = buildWeatherModelBar(this, state_.forecast, reference, [] {}),
       .chipsGap = 10,
       .content = content,
       .statusLine = buildCardStatusLine(state_, title, this)},
      this);
}

}  // namespace orvane::weather
