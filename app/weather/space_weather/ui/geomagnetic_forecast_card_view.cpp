#include "weather/space_weather/ui/geomagnetic_forecast_card_view.h"

#include <QLabel>
#include <QVBoxLayout>
#include <set>
#include <string>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/core/kp_chart_selection.h"
#include "weather/space_weather/kp_history_days.h"
#include "weather/space_weather/ui/kp_forecast_chart.h"
#include "weather/space_weather/ui/kp_card_parts.h"
#include "weather/space_weather/ui/kp_history_picker.h"
#include "weather/space_weather/ui/kp_probability_table.h"

namespace orvane::weather {

GeomagneticForecastCardView::GeomagneticForecastCardView(std::function<base::DateTime()> now,
                                                         GeomagneticForecastCard::Sources sources, QWidget* parent)
    : QWidget(parent), state_(std::make_shared<GeomagneticForecastCard>(SpaceWeatherCardTexts{}, std::move(now),
                                                                        std::move(sources))) {
  setObjectName("geomagneticForecastCard");
  const QPointer<GeomagneticForecastCardView> self(this);
  state_->redraw = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget(this);
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  outer->addWidget(common::buildRoundedCard(body, this));
  outer->addStretch(1);
  historyListener_ = kpHistoryDays().addListener([self] {
    if (self) self->queuedRebuild_.schedule();
  });
  if (common::isHomeScreenStateCreated()) {
    clockListener_ = common::PlanningContext::instance().clock().addListener([self] {
      if (self && self->chart_) self->chart_->reconfigure();
    });
  }
}

GeomagneticForecastCardView::~GeomagneticForecastCardView() {
  disposeGeomagneticForecastCard(*state_);
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void GeomagneticForecastCardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  state_->texts = spaceWeatherCardTexts(common::appLocalizationsOf(this));
  rebuild();
  platform::runDetached(startGeomagneticForecastCard(state_, map::networkRestoredSignal()));
}

void GeomagneticForecastCardView::rebuild() {
  QWidget* body = column_->parentWidget();
  common::clearLayout(column_);
  chart_ = nullptr;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  column_->addWidget(buildHeader());
  column_->addSpacing(8);
  column_->addWidget(buildKpHistoryPill(), 0, Qt::AlignLeft);
  column_->addSpacing(10);
  if (state_->warning) {
    auto* warning = new common::WarningWithFeedbackLink(QString::fromStdString(*state_->warning), body);
    warning->setObjectName("kpForecastWarning");
    column_->addWidget(warning);
  }
  column_->addWidget(buildChartArea());
  column_->addSpacing(14);
  auto* subtitle = common::themedLabel(common::viewMessage(this, "title_geomag_prob"), body, 0.85, 700,
                                       theme.colors().text, false);
  subtitle->setObjectName("kpProbabilityTitle");
  column_->addWidget(subtitle);
  column_->addSpacing(8);
  column_->addWidget(buildProbabilityArea());
  column_->addSpacing(6);
  column_->addWidget(new common::DataStatusFooter(
      state_->issues,
      common::DataStatusFooterParams{.sourceName = common::viewMessage(this, "text_noaa_swpc"),
                                     .cardTitle = common::viewMessage(this, "title_kp_forecast"),
                                     .sources = std::set<std::string>{"space_weather"},
                                     .dataTime = state_->savedAt},
      body));
}

QWidget* GeomagneticForecastCardView::buildHeader() {
  const std::shared_ptr<GeomagneticForecastCard> state = state_;
  return buildKpCardHeader(
      "bar_chart_rounded", common::viewMessage(this, "title_kp_forecast"), state_->refreshing,
      [state] { platform::runDetached(refreshGeomagneticForecastCard(state)); },
      common::viewMessage(this, "info_kp_body") + "\n\n" + common::viewMessage(this, "info_geomag_body"),
      column_->parentWidget());
}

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
      column_->parentWidget());
  pill->setObjectName("kpHistoryPill");
  return pill;
}

QWidget* GeomagneticForecastCardView::buildChartArea() {
  QWidget* parent = column_->parentWidget();
  if (state_->loading && state_->kpPoints.empty()) return buildKpCardSpinner("kpForecastLoading", parent);
  if (!state_->kpPoints.empty()) return buildKpForecastChart();
  return buildKpCardUnavailable("kpForecastUnavailable", parent);
}

QWidget* GeomagneticForecastCardView::buildProbabilityArea() {
  QWidget* parent = column_->parentWidget();
  if (state_->loading && !state_->forecast) return buildKpCardSpinner("kpProbabilityLoading", parent);
  if (!state_->forecast) return buildKpCardUnavailable("kpProbabilityUnavailable", parent);
  return new KpProbabilityTable(*state_->forecast, parent);
}

QWidget* GeomagneticForecastCardView::buildKpForecastChart() {
  const QPointer<GeomagneticForecastCardView> self(this);
  auto* chart = new KpForecastChart(
      [self] { return self ? self->chartInputs() : KpForecastChartPainter{}; }, &selectKpPointTime,
      column_->parentWidget());
  chart_ = chart;
  return chart;
}

KpForecastChartPainter GeomagneticForecastCardView::chartInputs() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const base::DateTime now = state_->now().toUtc();
  KpForecastChartPainter inputs;
  inputs.fontSize = theme.textSize();
  inputs.points = kpHistoryWindow(state_->kpPoints, kpHistoryDays().value(), now);
  inputs.now = now;
  inputs.gridColour = theme.colors().border;
  inputs.labelColour = theme.colors().dimText;
  inputs.cursorColour = theme.colors().text;
  const QPointer<const GeomagneticForecastCardView> self(this);
  inputs.timeLabel = [self](const base::DateTime& local) {
    return self ? QString::fromStdString(common::formatMonthDay(common::formatContextOf(self), local)) : QString();
  };
  inputs.everyNthLabels = false;
  inputs.leftLabel = common::viewMessage(this, "sw_measured");
  inputs.rightLabel = common::viewMessage(this, "text_forecast");
  if (common::isHomeScreenStateCreated()) {
    const common::PlanningClock& clock = common::PlanningContext::instance().clock();
    inputs.planningTime = clock.isPinned() ? clock.pinnedTime() : std::nullopt;
    inputs.latitude = common::currentLatitude();
    inputs.longitude = common::currentLongitude();
  }
  return inputs;
}

}  // namespace orvane::weather
