/*
 * Shows the solar wind card as a column of three slots around one lasting row of controls.
 * Construction makes the state and the empty slots; the first show lays out the column, fills it
 * and then starts the card. After that the state's redraw callback schedules rebuild(), which
 * swaps the contents of the header, body and footer slots and hands the current mode to the
 * toggle. Input runs the other way: the refresh button and the toggle act on the state handle,
 * while the pill opens the picker for the shared time window.
 */
#include "weather/space_weather/ui/solar_wind_card_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <set>
#include <string>

#include "common/context/now_tick_counter.h"
#include "common/l10n/locale_helpers.h"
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
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/solar_wind_window_state.h"
#include "weather/space_weather/ui/solar_wind_card_details.h"
#include "weather/space_weather/ui/solar_wind_mode_toggle.h"
#include "weather/space_weather/ui/solar_wind_window_picker.h"

namespace orvane::weather {
namespace {

// A slot keeps its place in the column while its content changes, so a rebuild need not touch the
// column's order or spacing. The layout set here is what fillSlot relies on.
QWidget* newSlot(QWidget* parent) {
  auto* slot = new QWidget(parent);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

// Clears the layout before adding, so that a slot holds one content at a time. The content was
// built with another parent; addWidget moves it under the slot.
void fillSlot(QWidget* slot, QWidget* content) {
  common::clearLayout(slot->layout());
  slot->layout()->addWidget(content);
}

QWidget* paddedBox(QWidget* parent, int vertical) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, vertical, 0, vertical);
  layout->setSpacing(0);
  return box;
}

}  // namespace

SolarWindCardView::SolarWindCardView(std::optional<SpaceWeatherCardTriggers> triggers,
                                     std::function<base::DateTime()> now, QWidget* parent)
    : QWidget(parent),
      triggers_(triggers.value_or(SpaceWeatherCardTriggers{.connectivityRestored = &map::networkRestoredSignal(),
                                                           .minuteRefresh = &common::nowTickCounter()})),
      state_(newSolarWindCardState(std::move(now))) {
  setObjectName("solarWindCard");
  const QPointer<SolarWindCardView> self(this);
  // The callback is stored in the state, so it holds a QPointer and does nothing once the view is
  // gone. A redraw that arrives before the first show is dropped by rebuild(), and showEvent then
  // builds from the state as it stands.
  state_->redraw = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  column_ = new QWidget(this);
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  headerSlot_ = newSlot(column_);
  bodySlot_ = newSlot(column_);
  footerSlot_ = newSlot(column_);
  outer->addWidget(common::buildRoundedCard(column_, this));
  outer->addStretch(1);
}

// The children must be deleted by hand here: members such as state_ are destroyed after this body
// but before the QWidget base, which would otherwise delete the children last, when the view's
// handle has already been released.
SolarWindCardView::~SolarWindCardView() {
  disposeSolarWindCard(state_);
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void SolarWindCardView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event every time the widget is shown again. Without this guard a second show
  // would add another controls row and start the card twice.
  if (started_) return;
  started_ = true;
  state_->texts = spaceWeatherCardTexts(common::appLocalizationsOf(this));
  auto* column = static_cast<QVBoxLayout*>(column_->layout());
  column->addWidget(headerSlot_);
  column->addSpacing(8);
  column->addWidget(buildControls());
  column->addSpacing(10);
  column->addWidget(bodySlot_);
  column->addSpacing(6);
  column->addWidget(footerSlot_);
  // The started_ flag is already set and the toggle already exists, so this call passes the guard
  // in rebuild(). It fills the slots before the card starts, which gives the first frame its
  // content.
  rebuild();
  startSolarWindCard(state_, triggers_);
}

void SolarWindCardView::rebuild() {
  if (!started_) return;
  fillSlot(headerSlot_, buildHeader());
  fillSlot(bodySlot_, buildBody());
  // The controls row is kept across rebuilds, so the toggle is told its mode instead of being
  // replaced. That lets its tint slide from the old segment; a new toggle would start at its final
  // position.
  if (toggle_) toggle_->setMode(state_->mode);
  fillSlot(footerSlot_,
           new common::DataStatusFooter(
               state_->issues,
               common::DataStatusFooterParams{.sourceName = common::viewMessage(this, "text_noaa_swpc"),
                                              .cardTitle = common::viewMessage(this, "title_solar_wind"),
                                              .sources = std::set<std::string>{"space_weather"},
                                              .dataTime = state_->cachedAt},
               this));
}

QWidget* SolarWindCardView::buildHeader() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString title = common::viewMessage(this, "title_solar_wind");
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("air", 20, theme.colors().accent, header));
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, {}, false);
  heading->setObjectName("solarWindTitle");
  row->addWidget(heading, 1);
  // The handler copies the state handle and does not capture the view or the header, because a
  // rebuild replaces this header together with its button.
  const SolarWindCardHandle handle = state_;
  auto* refresh = new common::RefreshButton([handle] { platform::runDetached(refreshSolarWind(handle)); },
                                            state_->refreshing, header);
  refresh->setObjectName("solarWindRefresh");
  row->addWidget(refresh);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, "info_solar_wind_body"), title, header));
  return header;
}

QWidget* SolarWindCardView::buildControls() {
  auto* controls = new QWidget(column_);
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const std::string localeName = common::appLocalizationsOf(this)->localeName();
  const QPointer<SolarWindCardView> self(this);
  auto* pill = new common::DropdownPill(
      {.label = QString::fromStdString(common::formatWindowLabel(solarWindWindow().value(), localeName)),
       .onTap =
           [self] {
             if (self) platform::runDetached(showSolarWindWindowPicker(self));
           },
       .leadingIcon = "history"},
      controls);
  pill->setObjectName("solarWindWindowPill");
  // The controls are built once, so the pill needs its own listener to follow the window. The
  // destructor deletes the pill before the listener handle goes, hence the QPointer check. The
  // locale name is the one read when the row was built.
  const QPointer<common::DropdownPill> pillRef(pill);
  windowPillListener_ = solarWindWindow().addListener([pillRef, localeName] {
    if (pillRef) pillRef->setLabel(QString::fromStdString(common::formatWindowLabel(solarWindWindow().value(), localeName)));
  });
  row->addWidget(pill);
  row->addSpacing(8);
  const SolarWindCardHandle handle = state_;
  // A tap changes the state's mode, not the toggle. The toggle moves when a rebuild passes the new
  // mode to setMode.
  toggle_ = new SolarWindModeToggle(common::viewMessage(this, "text_observed"), common::viewMessage(this, "sw_propagated"),
                                    state_->mode, [handle](SolarWindMode mode) { selectSolarWindMode(handle, mode); },
                                    controls);
  row->addWidget(toggle_);
  row->addStretch(1);
  return controls;
}

QWidget* SolarWindCardView::buildBody() {
  const SolarWindCardState& state = *state_;
  // Existing charts win over the loading flag: a load that runs while there are charts to show
  // leaves them up, and the spinner appears just when there are none. With neither charts nor a
  // load in progress, the unavailable text is shown, under the state's notice if it has one.
  if (state.loading && !showsSolarWindCharts(state.series)) {
    auto* box = paddedBox(this, 30);
    auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, box);
    spinner->setObjectName("solarWindLoading");
    box->layout()->addWidget(spinner);
    box->layout()->setAlignment(spinner, Qt::AlignCenter);
    return box;
  }
  if (showsSolarWindCharts(state.series)) return buildSolarWindDetails(state_, this);
  auto* box = paddedBox(this, 24);
  if (state.notice) {
    box->layout()->addWidget(new common::WarningWithFeedbackLink(QString::fromStdString(*state.notice), box));
  }
  auto* text = common::themedLabel(common::viewMessage(this, "sw_unavailable"), box, 0.85, 400,
                                   platform::ui::Theme::of(this).colors().dimText);
  text->setObjectName("solarWindUnavailable");
  text->setAlignment(Qt::AlignCenter);
  box->layout()->addWidget(text);
  return box;
}

}  // namespace orvane::weather
