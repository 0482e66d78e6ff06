/*
 * Builds the long-term Kp card from its state and keeps the chart in step with the planning clock.
 * buildFrame puts the shared header and footer around buildBody, which picks a spinner, a caption
 * or the chart. The chart pulls its data from chartInputs when it is created and on each
 * reconfigure, so nothing is pushed into it. chart_ is how the clock listener finds the current
 * chart.
 */
#include "weather/space_weather/ui/kp_outlook_card_view.h"

#include <utility>

#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "map/state/network_restored_signal.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/ui/kp_card_parts.h"
#include "weather/space_weather/ui/kp_forecast_chart.h"
#include "weather/space_weather/ui/space_weather_card_frame.h"

namespace orvane::weather {

KpOutlookCardView::KpOutlookCardView(std::function<base::DateTime()> now, KpOutlookCard::Source source, QWidget* parent)
    : SpaceWeatherStateView(parent, {.connectivityRestored = &map::networkRestoredSignal()}, /*topAligned=*/true),
      now_(std::move(now)),
      source_(std::move(source)) {
  setObjectName("kpOutlookCard");
  // Checked once, here: a view built before the home screen state exists does not follow the
  // clock.
  if (common::isHomeScreenStateCreated()) {
    const QPointer<KpOutlookCardView> self(this);
    clockListener_ = common::PlanningContext::instance().clock().addListener([self] {
      // There is no chart while the spinner or the unavailable caption is shown, hence the second
      // check.
      if (self && self->chart_) self->chart_->reconfigure();
    });
  }
}

std::shared_ptr<KpOutlookCard> KpOutlookCardView::createState() {
  return KpOutlookCard::create(spaceWeatherCardTexts(common::appLocalizationsOf(this)), now_, source_);
}

QWidget* KpOutlookCardView::buildFrame(KpOutlookCard& state) {
  // Cleared first because buildBody sets it only when it makes a chart; otherwise the clock
  // listener could still reach the previous frame's chart.
  chart_ = nullptr;
  return buildSpaceWeatherCardFrame(kpCardFrameParams({.icon = "calendar_month_rounded",
                                                      .title = common::viewMessage(this, "title_kp_long_term"),
                                                      .infoText = common::viewMessage(this, "info_kp_long_term_body"),
                                                      .body = buildBody(state),
                                                      .warningName = QStringLiteral("kpOutlookWarning")},
                                                     state, [this] { refresh(); }, this),
                                    this);
}

QWidget* KpOutlookCardView::buildBody(const KpOutlookCard& state) {
  // Must come before the next check, or a first load would read as unavailable. A refresh with
  // days already at hand passes both checks and keeps the chart.
  if (state.loading() && state.days().empty()) return buildKpCardSpinner("kpOutlookLoading", this);
  if (state.days().empty()) return buildKpCardUnavailable("kpOutlookUnavailable", this);
  const QPointer<KpOutlookCardView> self(this);
  // The chart's constructor calls this at once, before chart_ is set. If the view is gone, the
  // empty inputs have no points and paint nothing.
  auto* chart = new KpForecastChart([self] { return self ? self->chartInputs() : KpForecastChartPainter{}; },
                                    &selectKpPointTime, this);
  chart_ = chart;
  return chart;
}

KpForecastChartPainter KpOutlookCardView::chartInputs() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  KpForecastChartPainter inputs;
  inputs.fontSize = theme.textSize();
  // Without a state the points stay empty and the chart draws nothing.
  if (state()) inputs.points = state()->days();
  inputs.now = now_().toUtc();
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
    // An unpinned clock gives no planning time, so the painter puts its strong cursor at now.
    inputs.planningTime = clock.isPinned() ? clock.pinnedTime() : std::nullopt;
  }
  return inputs;
}

}  // namespace orvane::weather
