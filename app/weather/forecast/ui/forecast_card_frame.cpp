/*
 * Provides the shared frame of the forecast cards and the view that keeps a card up to date. The
 * view waits for its first show, then listens to the card's status, builds the card and starts the
 * load. A change of status replaces the whole card, and changes of connection, place, time or
 * model lead to a reload or, for time, possibly just a rebuild. The builder functions turn the
 * current status into a spinner, rows or an explanatory line, and place that inside the header and
 * rounded card.
 */
#include "weather/forecast/ui/forecast_card_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/forecast/forecast_card_state.h"
#include "weather/forecast/ui/forecast_status_line.h"
#include "weather/forecast/ui/refresh_header_row.h"
#include "weather/forecast/weather_model_choice.h"
#include "weather/forecast/ui/window_title.h"

namespace orvane::weather {

using platform::ui::Theme;

// Model chips, content and status line may each be null and are then left out together with their
// gaps. The column starts without a parent and is handed to the rounded card, and the layout makes
// the given widgets its children.
QWidget* buildForecastCardFrame(ForecastCardFrameParts parts, QWidget* parent) {
  auto* column = new QWidget;
  column->setObjectName("forecastCardColumn");
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  header->addWidget(common::iconLabel(parts.icon.c_str(), 20, Theme::of(parent).colors().accent, column), 0,
                    Qt::AlignVCenter);
  header->addSpacing(8);
  auto* titleRow = new RefreshHeaderRow(new WindowTitle(parts.title, parts.rangeStart, parts.rangeEnd, parent),
                                       parts.refreshing, std::move(parts.onRefresh), column);
  titleRow->refreshButton()->setObjectName("cardRefresh");
  // The stretch of 1 gives the title row all the spare width, which pushes the info button to the
  // right edge.
  header->addWidget(titleRow, 1, Qt::AlignVCenter);
  header->addWidget(common::buildInfoButton(parts.infoText, parts.title, column), 0, Qt::AlignVCenter);
  layout->addLayout(header);

  if (parts.modelChips != nullptr) {
    layout->addSpacing(8);
    layout->addWidget(parts.modelChips, 0, Qt::AlignLeft);
    layout->addSpacing(parts.chipsGap);
  }
  if (parts.content != nullptr) layout->addWidget(parts.content);
  if (parts.statusLine != nullptr) {
    layout->addSpacing(6);
    layout->addWidget(parts.statusLine);
  }
  return common::buildRoundedCard(column, parent);
}

QWidget* buildCardLoadingSpinner(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName("cardLoading");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 36, 0, 36);
  // Equal stretches on both sides keep the spinner centred at any card width.
  row->addStretch(1);
  row->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, box));
  row->addStretch(1);
  return box;
}

QWidget* buildForecastUnavailableLine(QWidget* parent, const common::IssueLog* failures) {
  auto* box = new QWidget(parent);
  box->setObjectName("cardUnavailable");
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(8, 22, 8, 22);
  // A failure log leads to a text drawn from its issues; null means that nothing failed and there
  // is simply no data to show, so the general message is used.
  const QString message =
      failures ? QString::fromStdString(forecastUnavailableText(*common::appLocalizationsOf(parent), *failures))
               : common::viewMessage(parent, "weather_no_data");
  auto* text = new common::ThemedText(message,
                                      {.sizeFactor = 0.85,
                                       .color = [](const platform::ui::ThemeColors& c) { return c.dimText; },
                                       .alignment = Qt::AlignHCenter},
                                      box);
  text->setObjectName("unavailableText");
  layout->addWidget(text);
  return box;
}

// The order of the tests matters. A forecast already held stays on screen during a reload, since
// the spinner needs loading without a forecast. A forecast with nothing to show gives the general
// no-data line, and no forecast after loading gives the line based on the issue log. `buildRows`
// runs only when there is a forecast with content, so it may rely on one.
QWidget* buildForecastCardContent(const ForecastCardStatus& status, bool hasContent,
                                  const std::function<QWidget*()>& buildRows, QWidget* parent) {
  if (status.loading && !status.forecast) return buildCardLoadingSpinner(parent);
  if (status.forecast && hasContent) return buildRows();
  return buildForecastUnavailableLine(parent, status.forecast ? nullptr : &status.issueLog);
}

QWidget* buildCardStatusLine(ForecastCardStatus& status, const QString& title, QWidget* parent) {
  QWidget* line = buildForecastStatusLine(status.cachedAt, common::viewMessage(parent, "text_open_meteo"),
                                          status.issueLog, title, parent);
  line->setObjectName("forecastStatusLine");
  return line;
}

ForecastCardView::ForecastCardView(ForecastCardStatus& status, QWidget* parent) : QWidget(parent), status_(status) {
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
}

ForecastCardView::~ForecastCardView() = default;

bool ForecastCardView::event(QEvent* event) {
  // Shown, the view stands in the tree that provides its messages and formats.
  if (!started_ && event->type() == QEvent::Show) {
    // The flag is set first because rebuild() does nothing while it is false. The listener is
    // added before the load starts, so that status changes made during the load reach the card.
    // Later shows skip this block: hiding and showing the view again neither reloads nor adds a
    // second listener.
    started_ = true;
    listener_ = status_.addListener([this] { rebuild(); });
    rebuild();
    startLoad();
  }
  return QWidget::event(event);
}

ForecastCardChangeSources ForecastCardChangeSources::app(bool pinnedClock) {
  common::PlanningContext& context = common::PlanningContext::instance();
  return {.connectivityRestored = &map::networkRestoredSignal(),
          .place = &context.place(),
          .planningTime = pinnedClock ? static_cast<platform::Listenable*>(&context.clock())
                                      : static_cast<platform::Listenable*>(&common::liveClockTick()),
          .model = &weatherModelChoice()};
}

void ForecastCardView::followCardChanges(ForecastCardChangeSources sources, PlanningTimeChange onPlanningTime,
                                         std::function<QCoro::Task<>(bool force)> reload) {
  // A restored connection and a new place both reload with force set to true, whereas a change of
  // planning time passes false. The reload runs detached, so the notifying signal does not wait
  // for it.
  const auto forced = [reload] { platform::runDetached(reload(true)); };
  if (sources.connectivityRestored) connectivityListener_ = sources.connectivityRestored->addListener(forced);
  if (sources.place) placeListener_ = sources.place->addListener(forced);
  if (sources.planningTime) {
    planningTimeListener_ = sources.planningTime->addListener([this, onPlanningTime, reload] {
      // In reload mode the time change goes to the loader, and the card is redrawn through the
      // status listener when the status changes. In the other mode the forecast is kept and the
      // card is just built again for the new time.
      if (onPlanningTime == PlanningTimeChange::reload) {
        // The running clock ticks every second: after a failed load without
        // a forecast, a tick would send the request again each second. A
        // refresh, a restored connection, a new place or model tries again.
        if (!status_.forecast && status_.issueLog.issueLogWorstLevel() == common::CardSeverity::error) return;
        platform::runDetached(reload(false));
      } else {
        rebuild();
      }
    });
  }
  if (sources.model) {
    // A model change goes through onModelChanged, which receives the reload function itself, so
    // the force flag is not chosen here.
    modelListener_ = sources.model->addListener([reload] { platform::runDetached(onModelChanged(reload)); });
  }
}

void ForecastCardView::rebuild() {
  // A change arriving before the first show is dropped without loss, since that show builds the
  // card from the status as it then stands.
  if (!started_) return;
  // The old card has to leave the layout before the new one is added, or the cards would stack up
  // with each change.
  common::clearLayout(layout_);
  layout_->addWidget(buildCard());
}

}  // namespace orvane::weather
