#include "weather/space_weather/ui/kp_outlook_card_view.h"

#include <QVBoxLayout>
#include <set>
#include <string>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/shared_controls.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/ui/kp_forecast_chart.h"
#include "weather/space_weather/ui/kp_card_parts.h"

namespace orvane::weather {

KpOutlookCardView::KpOutlookCardView(std::function<base::DateTime()> now, KpOutlookCard::Source source, QWidget* parent)
    : QWidget(parent),
      state_(std::make_shared<KpOutlookCard>(SpaceWeatherCardTexts{}, std::move(now), std::move(source))) {
  setObjectName("kpOutlookCard");
  const QPointer<KpOutlookCardView> self(this);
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
  if (common::isHomeScreenStateCreated()) {
    clockListener_ = common::PlanningContext::instance().clock().addListener([self] {
      if (self && self->chart_) self->chart_->reconfigure();
    });
  }
}

KpOutlookCardView::~KpOutlookCardView() {
  disposeKpOutlookCard(*state_);
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void KpOutlookCardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  state_->texts = spaceWeatherCardTexts(common::appLocalizationsOf(this));
  rebuild();
  platform::runDetached(startKpOutlookCard(state_, map::networkRestoredSignal()));
}

void KpOutlookCardView::rebuild() {
  QWidget* body = column_->parentWidget();
  common::clearLayout(column_);
  chart_ = nullptr;
  const QString title = common::viewMessage(this, "title_kp_long_term");
  const std::shared_ptr<KpOutlookCard> state = state_;
  column_->addWidget(buildKpCardHeader(
      "calendar_month_rounded", title, state_->refreshing, [state] { platform::runDetached(refreshKpOutlookCard(state)); },
      common::viewMessage(this, "info_kp_long_term_body"), body));
  column_->addSpacing(10);
  if (state_->warning) {
    auto* warning = new common::WarningWithFeedbackLink(QString::fromStdString(*state_->warning), body);
    warning->setObjectName("kpOutlookWarning");
    column_->addWidget(warning);
  }
  column_->addWidget(buildBody());
  column_->addSpacing(6);
  column_->addWidget(new common::DataStatusFooter(
      state_->issues,
      common::DataStatusFooterParams{.sourceName = common::viewMessage(this, "text_noaa_swpc"),
                                     .cardTitle = title,
                                     .sources = std::set<std::string>{"space_weather"},
                                     .dataTime = state_->savedAt},
      body));
}

QWidget* KpOutlookCardView::buildBody() {
  QWidget* parent = column_->parentWidget();
  if (state_->loading && state_->days.empty()) return buildKpCardSpinner("kpOutlookLoading", parent);
  if (state_->days.empty()) return buildKpCardUnavailable("kpOutlookUnavailable", parent);
  const QPointer<KpOutlookCardView> self(this);
  auto* chart = new KpForecastChart([self] { return self ? self->chartInputs() : KpForecastChartPainter{}; },
                               &selectKpPointTime, parent);
  chart_ = chart;
  return chart;
}

KpForecastChartPainter KpOutlookCardView::chartInputs() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  KpForecastChartPainter inputs;
  inputs.fontSize = theme.textSize();
  inputs.points = state_->days;
  inputs.now = state_->now().toUtc();
  inputs.gridColour = theme.colors().border;
  inputs.labelColour = theme.colors().dimText;
  inputs.cursorColour = theme.colors().text;
  const QPointer<const KpOutlookCardView> self(this);
  inputs.timeLabel = [self](const base::DateTime& local) {
    return self ? QString::fromStdString(common::formatMonthDay(common::formatContextOf(self), local)) : QString();
  };
  // A label every few bars, no section captions and no day and night band.
  inputs.everyNthLabels = true;
  if (common::isHomeScreenStateCreated()) {
    const common::PlanningClock& clock = common::PlanningContext::instance().clock();
    inputs.planningTime = clock.isPinned() ? clock.pinnedTime() : std::nullopt;
  }
  return inputs;
}

}  // namespace orvane::weather
