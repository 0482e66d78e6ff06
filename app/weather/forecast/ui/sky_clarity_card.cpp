#include "weather/forecast/ui/sky_clarity_card.h"

#include "common/l10n/view_message.h"
#include "platform/core/async.h"
#include "weather/forecast/core/clear_sky_window.h"
#include "weather/forecast/sight_line_card_load.h"
#include "weather/forecast/sight_line_passes.h"
#include "weather/forecast/ui/weather_model_bar.h"
#include "weather/forecast/ui/sky_clarity_rows.h"

namespace orvane::weather {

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
  followCardChanges(ForecastCardChangeSources::app(false), PlanningTimeChange::rebuild,
                    [this](bool force) { return reload(force); });
  platform::runDetached(reload(false));
}

QWidget* SkyClarityCard::buildCard() {
  const base::DateTime now = services_.nowInDisplayZone();
  const std::optional<WeatherWindow> window =
      state_.forecast ? findWeatherWindow(*state_.forecast, now) : std::optional<WeatherWindow>();
  const QString title = common::viewMessage(this, "title_sky_clarity");
  QWidget* content = buildForecastCardContent(state_, window.has_value(), [&] {
    return buildWeatherWindowDetail(this, *state_.forecast, *window, state_.rows, now);
  }, this);
  const auto reloader = [this](bool force) { return reload(force); };
  return buildForecastCardFrame(
      {.icon = "visibility",
       .title = title,
       .infoText = common::viewMessage(this, "info_sky_clarity_body"),
       .rangeStart = window ? window->rangeStart : now,
       .rangeEnd = window ? std::optional<base::DateTime>(window->rangeEnd) : std::nullopt,
       .refreshing = state_.refreshing,
       .onRefresh = [this, reloader] { platform::runDetached(onRefreshPressed(state_, reloader)); },
       .modelChips = buildWeatherModelBar(this, state_.forecast, services_.planningTimeInDisplayZone(),
                                       [] {}),
       .chipsGap = 12,
       .content = content,
       .statusLine = buildCardStatusLine(state_, title, this)},
      this);
}

}  // namespace orvane::weather
