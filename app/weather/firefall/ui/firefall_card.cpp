/*
 * Shows the card and ties its state to the loader, which is reached only through the port. The
 * card owns the state, while loads, the refresh button and the back-online listener hold it
 * weakly. The first show fills the card and starts the first load; from then on a change of the
 * state schedules a rebuild, which throws the old widgets away and builds new ones from the state
 * as it then is.
 */
#include "weather/firefall/ui/firefall_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <set>
#include <string>

#include "common/l10n/view_message.h"
#include "common/net/back_online_signal.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/firefall/firefall_forecast_fetch.h"
#include "weather/firefall/ports.h"

namespace orvane::weather {
namespace {

// Starts a load of the forecast unless no forecast is installed.
void startRefresh(const std::weak_ptr<FirefallForecastState>& state, bool force) {
  const FirefallForecastPort& port = firefallForecastPort.get();
  // Nobody waits for the load; its results come back through the state. Callers need not look at
  // the busy flag, because the port's load returns at once while another runs.
  if (port.refreshFirefall) platform::runDetached(port.refreshFirefall(state, force));
}

// What stands in place of the forecast: the failure's text, else the loading
// text; without an installed forecast, that the tool is not in this version.
QString statusText(const FirefallForecastState& state, const QWidget* context) {
  // This test comes first: without a loader no forecast and no error ever arrive, and the card
  // would otherwise claim to be loading.
  if (!firefallForecastPort.get().refreshFirefall) return common::viewMessage(context, "front_page_card_unavailable");
  if (!state.error) return common::viewMessage(context, "firefall_loading");
  const base::MessageLookup messages = [context](std::string_view key) {
    return common::viewMessage(context, key).toStdString();
  };
  return QString::fromStdString(common::describeFetchOutcome(messages, *state.error));
}

}  // namespace

// Reads the state as it is now, so the title row, status and content need a new build to follow
// later changes. The button's busy look, for instance, is fixed here from the flag.
QWidget* buildFirefallCard(const std::shared_ptr<FirefallForecastState>& state, QWidget* context) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const std::weak_ptr<FirefallForecastState> weak = state;
  const QString title = common::viewMessage(context, "title_firefall");

  auto* body = new QWidget(context);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  header->addWidget(common::iconLabel("local_fire_department_outlined", 20, theme.colors().accent, body));
  header->addSpacing(8);
  auto* heading = common::themedLabel(title, body, 1.15, 700, {}, false);
  heading->setObjectName("firefallTitle");
  header->addWidget(heading, 1);
  // Stays empty when no loader is installed, and the button is handed the empty function.
  // Otherwise a press forces the load, passing over the cache.
  std::function<void()> refresh;
  if (firefallForecastPort.get().refreshFirefall) refresh = [weak] { startRefresh(weak, true); };
  auto* refreshButton = new common::RefreshButton(std::move(refresh), state->busy, body);
  refreshButton->setObjectName("firefallRefresh");
  header->addWidget(refreshButton);
  header->addWidget(common::buildInfoButton(common::viewMessage(context, "info_firefall_body"), title, body));
  column->addLayout(header);

  column->addSpacing(4);
  const common::TextStyle caption = common::captionTextStyle(context);
  auto* place = new QLabel(common::viewMessage(context, "firefall_location"), body);
  place->setObjectName("firefallLocation");
  place->setFont(caption.font);
  place->setStyleSheet(QString("color: %1;").arg(caption.color.name(QColor::HexArgb)));
  column->addWidget(place);
  column->addSpacing(12);

  const FirefallForecastPort& port = firefallForecastPort.get();
  // The forecast is asked for before the error, so a failed reload leaves the earlier forecast on
  // show and the failure appears only through the issue log. The status text stands in until a
  // first forecast has come.
  if (state->forecast && port.buildFirefallContent) {
    column->addWidget(port.buildFirefallContent(state, body));
  } else {
    column->addSpacing(20);
    auto* status = common::themedLabel(statusText(*state, context), body, 0.9, 500, theme.colors().dimText);
    status->setObjectName("firefallStatus");
    status->setAlignment(Qt::AlignCenter);
    column->addWidget(status);
    column->addSpacing(20);
  }

  column->addSpacing(10);
  column->addWidget(new common::DataStatusFooter(
      state->issues,
      common::DataStatusFooterParams{.sourceName = common::viewMessage(context, "text_open_meteo"),
                                     .cardTitle = title,
                                     .sources = std::set<std::string>{kFirefallCacheKind},
                                     .dataTime = state->forecastCachedAt},
      body));
  return common::buildRoundedCard(body, context);
}

FirefallCard::FirefallCard(QWidget* parent) : QWidget(parent) {
  setObjectName("firefallCard");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The guarded pointer turns null when the card is destroyed, so a change made through a state
  // that outlives it for a moment does nothing.
  QPointer<FirefallCard> self(this);
  // A load changes the state from inside the card's own button (a refresh
  // press): the card is built again on the next turn, once per turn.
  state_->rebuild = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
}

FirefallCard::~FirefallCard() {
  // Dropped first, so that a back-online signal cannot start a load while the card is being taken
  // down.
  refreshListener_ = {};
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FirefallCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends this event each time the card is shown, for instance on returning to its page; the
  // set-up, the listener and the first load must happen once.
  if (started_) return;
  started_ = true;
  // Set before the load starts, since the loader words its issue entries with this lookup and
  // falls back to the bare keys without it.
  state_->messages = [self = QPointer<FirefallCard>(this)](std::string_view key) {
    return self ? common::viewMessage(self, key).toStdString() : std::string(key);
  };
  // Built directly rather than scheduled, so the card has content at its first paint; the load
  // below then marks the state busy and schedules the next build.
  rebuild();
  const std::weak_ptr<FirefallForecastState> weak = state_;
  // A return of the connection forces a load, so the answer is fetched anew instead of being taken
  // from the cache.
  refreshListener_ = common::backOnlineSignal().addListener([weak] { startRefresh(weak, true); });
  startRefresh(weak, false);
}

void FirefallCard::rebuild() {
  // Clears the earlier card and its trailing stretch; without this each rebuild would add another
  // card below the last.
  common::clearLayout(layout_);
  layout_->addWidget(buildFirefallCard(state_, this));
  // Takes up spare height, so the card stays at the top at its own size.
  layout_->addStretch(1);
}

}  // namespace orvane::weather
