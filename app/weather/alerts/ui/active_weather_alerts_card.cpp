/*
 * Shows the active weather alerts as a card whose header, body and footer are drawn from one
 * shared ActiveWeatherAlertsState. The constructor only lays out three empty slots; the first show
 * event fills them and starts the state's work. After that, a change reported through the state's
 * redraw callback schedules a rebuild, which replaces the content of all three slots. The widgets
 * therefore hold no data that has to be kept in step with the state. The state is shared with
 * running refreshes and may outlive the card, so callbacks reach the card through a QPointer.
 */
#include "weather/alerts/ui/active_weather_alerts_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <set>
#include <string>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/cards/source_failure_line.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/alerts/ui/weather_alert_views.h"

namespace orvane::weather {
namespace {

// A slot keeps its place in the card's column while its content is replaced, so a rebuild does not
// have to touch the outer layout or its spacing.
QWidget* newSlot(QWidget* parent) {
  auto* slot = new QWidget(parent);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

// Takes the message as a pointer to member, so one helper serves each text of the card.
// Localizations must be available for the view, as the lookup result is dereferenced at once.
QString cardText(const QWidget* view, std::string (l10n::cards::Messages::*text)() const) {
  return QString::fromStdString((l10n::cards::Messages(*common::appLocalizationsOf(view)).*text)());
}

// Clears the slot first, since addWidget would otherwise put the new content below the old. Adding
// it to the layout also makes the slot its parent, whatever parent it was built with.
void fillSlot(QWidget* slot, QWidget* content) {
  common::clearLayout(slot->layout());
  slot->layout()->addWidget(content);
}

}  // namespace

// The state is given clock_, not the parameter, which has been moved from by then. This relies on
// clock_ being declared before state_ in the class.
ActiveWeatherAlertsCard::ActiveWeatherAlertsCard(WeatherAlertService::Clock clock, QWidget* parent)
    : QWidget(parent), clock_(std::move(clock)), state_(std::make_shared<ActiveWeatherAlertsState>(clock_)) {
  setObjectName("weatherAlertsCard");
  const QPointer<ActiveWeatherAlertsCard> self(this);
  // The state owns this callback and can outlive the card, so it holds a QPointer and does nothing
  // once the card is gone.
  state_->redraw = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  headerSlot_ = newSlot(body);
  bodySlot_ = newSlot(body);
  footerSlot_ = newSlot(body);
  column->addWidget(headerSlot_);
  column->addSpacing(12);
  column->addWidget(bodySlot_);
  column->addSpacing(8);
  column->addWidget(footerSlot_);
  outer->addWidget(common::buildRoundedCard(body, this));
  // Takes up spare height, so the card stays at the top at its own size when the widget is taller.
  outer->addStretch(1);
}

// The children are deleted here, while the members still exist; left to the QWidget base
// destructor, they would go only after state_ had been released. Only direct children are listed
// because each deletes its own descendants.
ActiveWeatherAlertsCard::~ActiveWeatherAlertsCard() {
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Show events come again whenever the card is hidden and shown, so started_ lets only the first
// one start the work. The slots are filled before the start, so the card has content to show from
// the outset.
void ActiveWeatherAlertsCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  rebuild();
  startWeatherAlertsCard(state_);
}

void ActiveWeatherAlertsCard::rebuild() {
  fillSlot(headerSlot_, buildHeader());
  fillSlot(bodySlot_, buildBody());
  const std::optional<base::DateTime> success = state_->service.lastSuccessAt();
  // The age must exceed the limit of 300 seconds: a list fetched at 12:00:00 is not yet saved data
  // at 12:05:00 but is at 12:05:01. This is worked out only when a rebuild runs.
  const bool saved = success && clock_().difference(*success) > kAlertsSavedDataAge;
  fillSlot(footerSlot_, new common::DataStatusFooter(
                            state_->issues,
                            common::DataStatusFooterParams{
                                .sourceName = cardText(this, &l10n::cards::Messages::activeAlertsAttribution),
                                .cardTitle = cardText(this, &l10n::cards::Messages::titleActiveAlerts),
                                .sources = std::set<std::string>{"weather_alerts"},
                                .dataTime = saved ? success : std::nullopt},
                            this));
}

QWidget* ActiveWeatherAlertsCard::buildHeader() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString title = cardText(this, &l10n::cards::Messages::titleActiveAlerts);
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("warning_amber", 20, theme.colors().accent, header));
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, {}, false);
  heading->setObjectName("weatherAlertsTitle");
  row->addWidget(heading);
  // The badge counts the tiles shown; the coverage message shows none.
  if (!state_->notCovered && state_->alerts && !state_->alerts->empty()) {
    row->addSpacing(8);
    row->addWidget(new WeatherAlertCountBadge(static_cast<int>(state_->alerts->size()), header), 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  // The button holds the shared state rather than the card, so a refresh that is still running
  // keeps the state alive even if the card is deleted.
  const WeatherAlertsCardHandle handle = state_;
  auto* refresh = new common::RefreshButton([handle] { platform::runDetached(refreshWeatherAlerts(handle)); },
                                            state_->refreshing, header);
  refresh->setObjectName("weatherAlertsRefresh");
  row->addWidget(refresh);
  row->addWidget(common::buildInfoButton(cardText(this, &l10n::cards::Messages::infoActiveAlertsBody), title, header));
  return header;
}

// The order of the cases matters: first load, coverage, failure without a list, empty list, then
// tiles. Each earlier case returns and hides what the later ones would show.
QWidget* ActiveWeatherAlertsCard::buildBody() {
  const ActiveWeatherAlertsState& state = *state_;
  // The spinner is only for loading without a list; a reload with a list in hand goes on showing
  // that list.
  if (state.loading && !state.alerts) {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 34, 0, 34);
    auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, box);
    spinner->setObjectName("weatherAlertsLoading");
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
  }
  if (state.notCovered)
    return new WeatherAlertsMessage(cardText(this, &l10n::cards::Messages::activeAlertsUsOnly), this);
  std::optional<common::SourceFailure> failure;
  if (state.failure) {
    // The time of the kept answer is given only when a list is still held, so the failure line
    // does not refer to data the card lacks.
    failure = common::SourceFailure{.source = cardText(this, &l10n::cards::Messages::activeAlertsAttribution),
                                    .reason = QString::fromStdString(*state.failure),
                                    .keptAnswerAt = state.alerts ? state.service.lastSuccessAt() : std::nullopt};
  }
  // A list never had is no all-clear: the failure says why there is none.
  if (!state.alerts && failure) return new common::SourceFailureLine(*failure, this, clock_());
  if (!state.alerts || state.alerts->empty()) {
    auto* none = new WeatherAlertsNoneLine(cardText(this, &l10n::cards::Messages::activeAlertsNone), this);
    if (!failure) return none;
    // The kept list is empty and the latest load failed: both lines are shown, the failure above
    // the all-clear, so the reader sees that the all-clear comes from an earlier answer.
    auto* box = new QWidget(this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(8);
    boxColumn->addWidget(new common::SourceFailureLine(*failure, box, clock_()));
    none->setParent(box);
    boxColumn->addWidget(none);
    return box;
  }
  auto* list = new QWidget(this);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  if (failure) column->addWidget(new common::SourceFailureLine(*failure, list, clock_()));
  // Each tile's handler copies its alert, because a refresh can replace the list in the state
  // while the tile is still there to be tapped.
  const QPointer<ActiveWeatherAlertsCard> self(this);
  for (const WeatherAlert& alert : *state.alerts) {
    column->addWidget(new WeatherAlertTile(
        alert,
        [self, alert] {
          if (self) showWeatherAlertDetail(self, alert);
        },
        list));
  }
  return list;
}

}  // namespace orvane::weather
