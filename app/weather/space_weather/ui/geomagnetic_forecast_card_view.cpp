/*
 * Builds the Kp forecast card from a GeomagneticForecastCard state and hands the finished frame to
 * its base class. The chart and the probability table choose their spinner, content or unavailable
 * text separately, each from its own product. The chart holds no values of its own: it gets a
 * function that gathers them from the state, the theme, the clock and the planning context. A
 * changed history span rebuilds the whole frame, while a planning clock change only reconfigures
 * the chart.
 */
#include "weather/space_weather/ui/geomagnetic_forecast_card_view.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/core/kp_chart_selection.h"
#include "weather/space_weather/kp_history_days.h"
#include "weather/space_weather/ui/kp_forecast_chart.h"
#include "weather/space_weather/ui/kp_card_parts.h"
#include "weather/space_weather/ui/kp_history_picker.h"
#include "weather/space_weather/ui/kp_probability_table.h"
#include "weather/space_weather/ui/space_weather_card_frame.h"

namespace orvane::weather {

GeomagneticForecastCardView::GeomagneticForecastCardView(std::function<base::DateTime()> now,
                                                         GeomagneticForecastCard::Sources sources, QWidget* parent)
    : SpaceWeatherStateView(parent, {.connectivityRestored = &map::networkRestoredSignal()}, /*topAligned=*/true),
      now_(std::move(now)),
      sources_(std::move(sources)) {
  setObjectName("geomagneticForecastCard");
  const QPointer<GeomagneticForecastCardView> self(this);
  // The span shows in both the pill's label and the chart's window, so a change needs a new frame.
  // The guarded pointer makes a late notification harmless after the card is destroyed.
  historyListener_ = kpHistoryDays().addListener([self] {
    if (self) self->scheduleRebuild();
  });
  // Tested once, at construction: the home screen state must exist before the card for the chart
  // to follow the planning clock.
  if (common::isHomeScreenStateCreated()) {
    // The planning time and place show in the chart alone, so the rest of the card is left
    // standing. There is no chart while no Kp points are known, hence the second test.
    clockListener_ = common::PlanningContext::instance().clock().addListener([self] {
      if (self && self->chart_) self->chart_->reconfigure();
    });
  }
}

// Both members are passed on without a move, because chartInputs goes on calling now_ for as long
// as the card lives.
std::shared_ptr<GeomagneticForecastCard> GeomagneticForecastCardView::createState() {
  return GeomagneticForecastCard::create(spaceWeatherCardTexts(common::appLocalizationsOf(this)), now_, sources_);
}

QWidget* GeomagneticForecastCardView::buildFrame(GeomagneticForecastCard& state) {
  // Cleared first, since buildBody sets it again only when there are points to draw. Otherwise the
  // clock listener could still reach the chart of the frame being replaced.
  chart_ = nullptr;
  return buildSpaceWeatherCardFrame(
      kpCardFrameParams(
          {.icon = "bar_chart_rounded",
           .title = common::viewMessage(this, "title_kp_forecast"),
           .infoText = common::viewMessage(this, "info_kp_body") + "\n\n" + common::viewMessage(this, "info_geomag_body"),
           .underHeader = buildKpHistoryPill(),
           .body = buildBody(state),
           .warningName = QStringLiteral("kpForecastWarning")},
          state, [this] { refresh(); }, this),
      this);
}

// The chart, the probability table's title and the table.
QWidget* GeomagneticForecastCardView::buildBody(const GeomagneticForecastCard& state) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildChartArea(state, body));
  column->addSpacing(14);
  auto* subtitle = common::themedLabel(common::viewMessage(this, "title_geomag_prob"), body, 0.85, 700,
                                       theme.colors().text, false);
  subtitle->setObjectName("kpProbabilityTitle");
  column->addWidget(subtitle);
  column->addSpacing(8);
  column->addWidget(buildProbabilityArea(state, body));
  return body;
}

// The label is fixed when the pill is built. A new span reaches it through the history listener,
// which has the whole frame built again.
QWidget* GeomagneticForecastCardView::buildKpHistoryPill() {
  const QPointer<GeomagneticForecastCardView> self(this);
  auto* pill = new common::DropdownPill(
      common::DropdownPillParams{
          .label = QString::fromStdString(common::formatDurationText(this, base::Duration::days(kpHistoryDays().value()))),
          .onTap =
              [self] {
                if (self) platform::runDetached(showKpHistoryPicker(self));
              },
          .leadingIcon = "date_range_rounded"},
      this);
  pill->setObjectName("kpHistoryPill");
  return pill;
}

// Points win over the loading flag, so a reload keeps the old chart on screen. Loading with no
// points gives the spinner, and no points after loading gives the unavailable text.
QWidget* GeomagneticForecastCardView::buildChartArea(const GeomagneticForecastCard& state, QWidget* parent) {
  if (state.loading() && state.kpPoints().empty()) return buildKpCardSpinner("kpForecastLoading", parent);
  if (!state.kpPoints().empty()) return buildKpForecastChart(parent);
  return buildKpCardUnavailable("kpForecastUnavailable", parent);
}

// Follows the same order as the chart area but tests the forecast, so the table can still spin
// below a finished chart. The forecast is dereferenced only after both tests have ruled out a
// missing one.
QWidget* GeomagneticForecastCardView::buildProbabilityArea(const GeomagneticForecastCard& state, QWidget* parent) {
  if (state.loading() && !state.forecast()) return buildKpCardSpinner("kpProbabilityLoading", parent);
  if (!state.forecast()) return buildKpCardUnavailable("kpProbabilityUnavailable", parent);
  return new KpProbabilityTable(*state.forecast(), parent);
}

QWidget* GeomagneticForecastCardView::buildKpForecastChart(QWidget* parent) {
  const QPointer<GeomagneticForecastCardView> self(this);
  // Takes a function instead of values, so inputs can be gathered anew for the same chart. Once
  // the card is gone it yields default inputs.
  auto* chart = new KpForecastChart(
      [self] { return self ? self->chartInputs() : KpForecastChartPainter{}; }, &selectKpPointTime, parent);
  chart_ = chart;
  return chart;
}

KpForecastChartPainter GeomagneticForecastCardView::chartInputs() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // Read once, so that the history window and the chart's own "now" rest on the same instant.
  const base::DateTime now = now_().toUtc();
  KpForecastChartPainter inputs;
  inputs.fontSize = theme.textSize();
  // Without a state the points stay empty and the other inputs are still filled in.
  if (state()) inputs.points = kpHistoryWindow(state()->kpPoints(), kpHistoryDays().value(), now);
  inputs.now = now;
  inputs.gridColour = theme.colors().border;
  inputs.labelColour = theme.colors().dimText;
  inputs.cursorColour = theme.colors().text;
  const QPointer<const GeomagneticForecastCardView> self(this);
  // The label function is kept in the returned inputs and can outlive this call, so it guards the
  // card and gives an empty label without it.
  inputs.timeLabel = [self](const base::DateTime& local) {
    return self ? QString::fromStdString(common::formatMonthDay(common::formatContextOf(self), local)) : QString();
  };
  inputs.everyNthLabels = false;
  inputs.leftLabel = common::viewMessage(this, "sw_measured");
  inputs.rightLabel = common::viewMessage(this, "text_forecast");
  if (common::isHomeScreenStateCreated()) {
    const common::PlanningClock& clock = common::PlanningContext::instance().clock();
    // A planning time is passed only while the clock is pinned: pinned to 18:00 it gives 18:00,
    // running freely it gives none. The place is set in both cases.
    inputs.planningTime = clock.isPinned() ? clock.pinnedTime() : std::nullopt;
    inputs.latitude = common::currentLatitude();
    inputs.longitude = common::currentLongitude();
  }
  return inputs;
}

}  // namespace orvane::weather
