/*
 * Turns the forecast held in state_ into a framed card about the coming night. startLoad
 * subscribes to changes and starts the first load; the loads work on state_, which buildCard then
 * reads to make the widgets. The night's window is not stored but worked out from the forecast in
 * buildCard, which is why a new planning time needs only a new build.
 */
#include "weather/forecast/ui/shoot_tonight_card.h"

#include "common/context/planning_context.h"
#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/ui/clear_window_panel.h"
#include "weather/forecast/ui/weather_model_bar.h"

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
  // The listener passes its own force flag on to the load, while the first load below leaves that
  // flag out.
  followCardChanges(ForecastCardChangeSources::app(true), PlanningTimeChange::rebuild,
                    [this](bool force) { return loadShootTonight(state_, services_, force); });
  platform::runDetached(loadShootTonight(state_, services_));
}

QWidget* ShootTonightCard::buildCard() {
  const base::DateTime reference = forecastCardReferenceTime(services_);
  const std::optional<WeatherWindow> window =
      state_.forecast ? buildWeatherWindow(state_.forecast->hours, reference) : std::optional<WeatherWindow>();
  const QString title = common::viewMessage(this, "title_shoot_tonight");
  // The lambda holds window and reference by reference, so it may run only during this call. It
  // also dereferences window, which is why has_value() is passed along with it.
  QWidget* content = buildForecastCardContent(state_, window.has_value(), [&] {
    return buildClearWindowPanel(this, *window, reference);
  }, this);
  return buildForecastCardFrame(
      {.icon = "dark_mode",
       .title = title,
       .infoText = common::viewMessage(this, "info_shoot_tonight_body"),
       .rangeStart = window ? window->start : reference,
       .rangeEnd = window ? std::optional<base::DateTime>(window->end) : std::nullopt,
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
