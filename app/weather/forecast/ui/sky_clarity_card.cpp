/*
 * Runs the sky clarity card, whose detail shows the night's window together with rows prepared by
 * the load. The first load, the change listener and the refresh button all use reload, which works
 * on state_; buildCard then makes the widgets from it. The window is worked out in buildCard, but
 * the rows are taken from state_ as they are, so a new planning time needs a load and not just a
 * new build.
 */
#include "weather/forecast/ui/sky_clarity_card.h"

#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/sight_line_card_load.h"
#include "weather/forecast/sight_line_passes.h"
#include "weather/forecast/ui/weather_model_bar.h"
#include "weather/forecast/ui/sky_clarity_rows.h"

namespace orvane::weather {

// services is taken by value so that the coroutine keeps its own copy while it is suspended. state
// is a reference and has to stay alive until the task ends.
QCoro::Task<> loadSkyClarityCard(SkyClarityCardState& state, ForecastCardServices services, bool force) {
  co_await loadSightLineCard<SunsetSightLine>(state, std::move(services), force, listSkyClarityEvents);
}

SkyClarityCard::SkyClarityCard(QWidget* parent)
    : ForecastCardView(state_, parent), services_(WeatherPanelServices::standard(this)) {
  setObjectName("skyClarityCard");
}

SkyClarityCard::SkyClarityCard(ForecastCardServices services, QWidget* parent)
    : ForecastCardView(state_, parent), services_(std::move(services)) {
  setObjectName("skyClarityCard");
}

QCoro::Task<> SkyClarityCard::reload(bool force) { return loadSkyClarityCard(state_, services_, force); }

void SkyClarityCard::startLoad() {
  // Its rows are made for the planning time, as every forecast card's.
  followCardChanges(ForecastCardChangeSources::app(true), PlanningTimeChange::reload,
                    [this](bool force) { return reload(force); });
  platform::runDetached(reload(false));
}

QWidget* SkyClarityCard::buildCard() {
  const base::DateTime reference = forecastCardReferenceTime(services_);
  const std::optional<WeatherWindow> window =
      state_.forecast ? buildWeatherWindow(state_.forecast->hours, reference) : std::optional<WeatherWindow>();
  const QString title = common::viewMessage(this, "title_sky_clarity");
  // The builder dereferences both the forecast and the window. A window exists only where there is
  // a forecast, so has_value() covers the two.
  QWidget* content = buildForecastCardContent(state_, window.has_value(), [&] {
    return buildWeatherWindowDetail(this, *state_.forecast, *window, state_.rows, reference);
  }, this);
  // onRefresh outlasts this call, so it takes its own copy of reloader.
  const auto reloader = [this](bool force) { return reload(force); };
  return buildForecastCardFrame(
      {.icon = "visibility",
       .title = title,
       .infoText = common::viewMessage(this, "info_sky_clarity_body"),
       .rangeStart = window ? window->start : reference,
       .rangeEnd = window ? std::optional<base::DateTime>(window->end) : std::nullopt,
       .refreshing = state_.refreshing,
       .onRefresh = [this, reloader] { platform::runDetached(onRefreshPressed(state_, reloader)); },
       .modelChips = buildWeatherModelBar(this, state_.forecast, reference, [] {}),
       .chipsGap = 12,
       .content = content,
       .statusLine = buildCardStatusLine(state_, title, this)},
      this);
}

}  // namespace orvane::weather
