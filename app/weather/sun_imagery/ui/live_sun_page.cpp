/*
 * Shows the Sun page as one column of widgets in a rounded card, built from a LiveSunPageState
 * that is made on the first show. The state's callback schedules a queued rebuild, which empties
 * the column and makes the widgets anew; the timeline strip alone is carried over. Input goes the
 * other way: buttons call the state directly or through the page's own select and show methods.
 * The header chip and the two panels get one sky state that matches the moment of the picture.
 * Some handlers hold a plain pointer to the state, so the widgets must go before it.
 */
#include "weather/sun_imagery/ui/live_sun_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/back_online_signal.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/sun_imagery/ui/solar_north_chip.h"
#include "weather/sun_imagery/ui/sun_image_viewer.h"
#include "weather/sun_imagery/ui/sun_info_panels.h"
#include "weather/sun_imagery/ui/sun_time_window_pill.h"
#include "weather/sun_imagery/ui/sun_timeline_strip.h"

namespace orvane::weather {
namespace {

using platform::ui::Theme;

// A framed box with a label in small secondary text over its value in bold.
QWidget* statChip(const QString& label, const QString& value, QWidget* parent) {
  const Theme& theme = Theme::of(parent);
  auto* chip = new QFrame(parent);
  // The style sheet below selects by this name because QLabel is itself a QFrame: a bare QFrame
  // rule would also draw the border around both labels inside the chip.
  chip->setObjectName(QStringLiteral("sunStatChip"));
  chip->setStyleSheet(QStringLiteral("QFrame#sunStatChip { border: 1px solid %1; border-radius: 8px; }")
                          .arg(theme.colors().border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(chip);
  column->setContentsMargins(8, 4, 8, 4);
  column->setSpacing(0);
  column->addWidget(common::themedLabel(label, chip, 0.72, 400, theme.colors().dimText));
  auto* text = common::themedLabel(value, chip, 0.95, 700);
  text->setObjectName(QStringLiteral("sunStatValue"));
  column->addWidget(text);
  return chip;
}

}  // namespace

// Builds just the empty card. The state and the contents wait for the first showEvent, so a page
// that is made but not shown loads nothing. The stretch under the card keeps it at the top with
// its natural height.
LiveSunPage::LiveSunPage(std::optional<LiveSunPageServices> services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("liveSunPage"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(this);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  outer->addWidget(common::buildRoundedCard(content_, this));
  outer->addStretch(1);
}

// Members are destroyed before QWidget's own destructor deletes the children, so left to the
// default order state_ would be gone while widgets that point into it still live. Deleting the
// direct children takes their whole subtrees along.
LiveSunPage::~LiveSunPage() {
  // The footer follows the state's issue log: the views go before the state.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// Runs at every show, but the check for state_ lets the setup happen once. state_ has to be set
// before buildLiveSunPage, which returns at once without it.
void LiveSunPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (state_) return;
  // The given services are moved out and the optional is emptied, so they serve for one state;
  // without them the defaults are made here.
  LiveSunPageServices services =
      services_ ? std::move(*services_) : defaultLiveSunPageServices(sunImageryChannels(), this);
  services_.reset();
  // The callbacks below may be called after the page has gone, so they hold a QPointer, which
  // turns null when the page is deleted, instead of this.
  const QPointer<LiveSunPage> self(this);
  state_ = std::make_unique<LiveSunPageState>(
      [self] { return self && self->isVisible(); },
      [self] {
        if (self) self->queuedRebuild_.schedule();
      },
      std::move(services));
  // A returning connection refreshes the data just while the page is visible; a hidden page lets
  // the signal pass.
  backOnline_ = common::backOnlineSignal().addListener([self] {
    if (self && self->state_ && self->isVisible()) platform::runDetached(self->state_->refreshLiveSunData());
  });
  platform::runDetached(state_->loadActiveRegions());
  state_->listenToJumpRequests();
  // Gives the state its sky values before the first build reads them.
  state_->recomputeSunSkyState(false);
  buildLiveSunPage();
}

// The sky state for the moment of the picture on screen: the single moment frame comes first, then
// the selected time-lapse frame, then the current time. With a time-lapse frame from 09:00
// selected at 12:00, the chip and the panels show the Sun of 09:00.
SolarSkyState LiveSunPage::shownSkyState() {
  LiveSunPageState& state = *state_;
  if (!state.sunSkyState) state.recomputeSunSkyState(false);
  const SolarSkyState& current = *state.sunSkyState;
  base::DateTime moment = current.time;
  if (state.momentFrame) {
    moment = state.momentFrame->time;
  } else if (!state.frames.empty()) {
    moment = state.frames[state.frameIndex].time;
  }
  // Compared in whole milliseconds; for an equal moment the values at hand are returned without
  // computing them again.
  if (moment.millisecondsSinceEpoch() == current.time.millisecondsSinceEpoch()) return current;
  const LiveSunPageServices& services = state.services();
  // planningContextExists may be an empty function, so it is tested before it is called. Without a
  // context the height is 0 and the coordinates are those of the current sky state.
  const bool context = services.planningContextExists && services.planningContextExists();
  return computeSunSkyState(moment, context ? services.height() : 0.0,
                            context ? services.latitude() : current.latitude,
                            context ? services.longitude() : current.longitude, current);
}

// Makes the page from the state as it is now. It can be called at any time: before the first show
// it does nothing, and later calls replace what the previous one built.
void LiveSunPage::buildLiveSunPage() {
  if (!state_) return;
  LiveSunPageState& state = *state_;
  // Taken out of the layout first, so that clearing the column does not reach the strip. It stays
  // a child of content_ and is added again below.
  if (strip_) column_->removeWidget(strip_);
  common::clearLayout(column_);
  const Theme& theme = Theme::of(this);
  // Adds a widget with optional space above it. The explicit show() is needed because a widget
  // made under a parent that is already visible starts out hidden.
  const auto add = [this](QWidget* widget, int spacingBefore = 0) {
    if (spacingBefore) column_->addSpacing(spacingBefore);
    column_->addWidget(widget);
    widget->show();
  };
  const SolarSkyState shown = shownSkyState();
  add(buildHeader(shown));
  auto* viewer = buildSunImageViewer(state, state.channel(), content_);
  viewer->setMinimumHeight(320);
  add(viewer, 10);
  // The strip exists just while there are loaded frames. It is made for the first of them, and
  // refresh() brings a kept strip up to date with the state.
  if (!state.frames.empty() && !state.loadingFrames) {
    if (!strip_) strip_ = new SunTimelineStrip(state, content_);
    strip_->refresh();
    add(strip_, 6);
  } else if (strip_) {
    // Deleted through the event loop, so a strip that is still handling an event can finish it.
    // The null pointer makes the next set of frames start with a new strip.
    strip_->deleteLater();
    strip_ = nullptr;
  }
  add(buildControlRow(), 8);
  const common::AppLocalizations& messages = *common::appLocalizationsOf(this);
  if (state.channel().description) {
    auto* description = common::themedLabel(QString::fromStdString(state.channel().description(messages)), content_,
                                            0.8, 400, theme.colors().dimText);
    description->setObjectName(QStringLiteral("sunChannelDescription"));
    description->setWordWrap(true);
    add(description, 6);
  }
  // Regions concern the channels with an sdoCode. If some regions are already there, a later load
  // error is not shown, as the overlay still has something to draw.
  if (state.channel().sdoCode && state.regionsError && state.regions.empty()) {
    auto* error = common::themedLabel(
        common::viewMessage(this, "sun_regions_error") +
            QString::fromStdString(common::describeFetchOutcome(state.services().messages, *state.regionsError)),
        content_, 0.8, 400, theme.colors().dimText);
    error->setObjectName(QStringLiteral("sunRegionsError"));
    error->setWordWrap(true);
    add(error, 4);
  }
  add(buildSummaryLine(), 8);
  add(new SunPositionPanel(shown, content_), 10);
  add(new SunEventsPanel(shown, nullptr, content_), 10);
  add(new common::DataStatusFooter(
          state.issueLog,
          common::DataStatusFooterParams{.sourceName = common::viewMessage(this, "sun_attribution"),
                                         .cardTitle = common::viewMessage(this, "title_live_sun"),
                                         .sources = std::set<std::string>{"sun"},
                                         .dataTime = state.savedDataTime},
          content_),
      8);
}

QWidget* LiveSunPage::buildHeader(const SolarSkyState& shown) {
  const Theme& theme = Theme::of(this);
  const QString title = common::viewMessage(this, "title_live_sun");
  auto* header = new QWidget(content_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("wb_sunny", 20, theme.colors().accent, header));
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, {}, false);
  heading->setObjectName(QStringLiteral("liveSunTitle"));
  row->addWidget(heading, 1);
  row->addWidget(buildSolarNorthChip(shown.time, header));
  // The refresh handler takes the state itself, not the page. The pointer holds because state_ is
  // not replaced once made and the destructor deletes the button before the state.
  LiveSunPageState* state = state_.get();
  auto* refresh = new common::RefreshButton([state] { platform::runDetached(state->refreshLiveSunData()); },
                                            state_->refreshing, header);
  refresh->setObjectName(QStringLiteral("liveSunRefresh"));
  row->addWidget(refresh);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, "message_about_live_sun"), title, header));
  return header;
}

QWidget* LiveSunPage::buildControlRow() {
  LiveSunPageState& state = *state_;
  const Theme& theme = Theme::of(this);
  auto* controls = new QWidget(content_);
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  const LiveSunPageServices& services = state.services();
  if (services.planningContextExists && services.planningContextExists()) {
    const std::optional<base::DateTime> pinned = services.pinnedPlanningTime();
    // Restore is offered for a pinned time up to and including now. A time still to come has no
    // picture yet, so it gets no button.
    if (pinned && *pinned <= services.now()) {
      auto* restore = new QToolButton(controls);
      restore->setObjectName(QStringLiteral("sunRestoreButton"));
      restore->setIcon(QIcon(platform::ui::materialIconPixmap("restore", theme.colors().accent, 20,
                                                              devicePixelRatioF())));
      restore->setEnabled(!state.momentLoading);
      QObject::connect(restore, &QToolButton::clicked, this, [this] { showPlanningTimeFrame(); });
      row->addWidget(restore);
    }
  }
  row->addWidget(buildTimeWindowPill(controls));
  const common::AppLocalizations& messages = *common::appLocalizationsOf(this);
  // Expands and takes the row's stretch, so the channel name gets the width that the other
  // controls leave over.
  auto* channel = new common::DropdownPill(
      {.label = QString::fromStdString(channelDisplayLabel(state.channel(), messages)),
       .onTap = [this] { showSunChannelSheet(); },
       .expand = true},
      controls);
  channel->setObjectName(QStringLiteral("sunChannelPill"));
  row->addWidget(channel, 1);
  // Loading wins over playing: while frames load the icon is cancel, whatever the playing flag
  // says. All three icons share one click handler, and the state decides what a press means.
  const char* icon = state.loadingFrames ? "cancel" : state.playing ? "pause_circle_filled" : "play_circle_filled";
  auto* play = new QToolButton(controls);
  play->setObjectName(QStringLiteral("sunPlayButton"));
  play->setAutoRaise(true);
  play->setIcon(QIcon(platform::ui::materialIconPixmap(icon, theme.colors().accent, 32, devicePixelRatioF())));
  play->setIconSize(QSize(32, 32));
  play->setToolTip(common::viewMessage(this, state.playing ? "text_pause" : "text_play"));
  LiveSunPageState* target = &state;
  QObject::connect(play, &QToolButton::clicked, this, [target] { target->pressPlayButton(); });
  row->addWidget(play);
  return controls;
}

// One of three forms: a spinner with a caption while no summary has arrived, the reason when the
// load failed, or chips for the values present. A summary with neither a flare class nor a flux
// leaves the line empty.
QWidget* LiveSunPage::buildSummaryLine() {
  const LiveSunPageState& state = *state_;
  const Theme& theme = Theme::of(this);
  auto* line = new QWidget(content_);
  line->setObjectName(QStringLiteral("sunSummaryLine"));
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  const auto caption = [&](const QString& text) {
    auto* label = common::themedLabel(text, line, 0.8, 400, theme.colors().dimText);
    label->setObjectName(QStringLiteral("sunSummaryCaption"));
    row->addWidget(label, 1);
  };
  if (!state.summary) {
    row->addWidget(new common::LoadingSpinner(16, 2, {}, line));
    caption(common::viewMessage(this, "sun_weather_loading"));
  } else if (!state.summary->ok()) {
    caption(QString::fromStdString(
        common::describeFetchOutcome(state.services().messages, state.summary->error().outcome())));
  } else {
    const SolarSummary& summary = (*state.summary)->value;
    if (summary.currentClass) {
      row->addWidget(statChip(common::viewMessage(this, "text_flare"), QString::fromStdString(*summary.currentClass),
                              line));
    }
    if (summary.radioFlux) {
      row->addWidget(statChip(common::viewMessage(this, "sun_stat_flux"), QString::number(*summary.radioFlux), line));
    }
  }
  row->addStretch(1);
  return line;
}

// The index is a position in the services' channel list and is not checked against its size.
// Choosing the channel already shown does nothing, so a running time-lapse goes on.
void LiveSunPage::selectSunChannel(int index) {
  if (!state_ || index == state_->channelIndex) return;
  LiveSunPageState& state = *state_;
  // The new index is stored before the calls below, so that what they load is for the new channel.
  state.change([&] { state.channelIndex = index; });
  if (!state.momentFrame && !state.momentLoading) {
    // Frames loaded, or still loading, belong to the previous channel and are dropped. In the
    // other branch a single moment is on screen or on its way, and it is loaded again for the new
    // channel.
    if (!state.frames.empty() || state.loadingFrames) state.clearSunTimelapse();
    state.refreshGongLiveFrame();
  } else {
    showPlanningTimeFrame();
  }
}

void LiveSunPage::showSunChannelSheet() {
  if (!state_) return;
  const std::vector<SunImageryChannel>& channels = state_->services().channels;
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
  std::vector<int> indices;
  // The sheet chooses among positions, not channels: with three channels the choices are 0, 1 and
  // 2, and the picked number goes to selectSunChannel as it is.
  for (int i = 0; i < static_cast<int>(channels.size()); ++i) indices.push_back(i);
  const QPointer<LiveSunPage> self(this);
  // The sheet runs on after this method returns. Its text callbacks therefore hold their own
  // copies of the channel list and the messages, and the selection callback holds a QPointer to
  // the page.
  platform::runDetached(common::showChoiceSheet<int>(
      this, state_->channelIndex,
      {.labelOf = [channels, messages](const int& i) {
         return QString::fromStdString(channelDisplayLabel(channels[static_cast<std::size_t>(i)], *messages));
       },
       .subtitleOf = [channels, messages](const int& i) {
         const SunImageryChannel& channel = channels[static_cast<std::size_t>(i)];
         return channel.description ? QString::fromStdString(channel.description(*messages)) : QString();
       }},
      [self](const int& i) {
        if (self) self->selectSunChannel(i);
      },
      common::viewMessage(this, "sun_view_title"), indices));
}

// Loads the one picture for the pinned planning time, or for now when there is no planning context
// or nothing is pinned. Used by the restore button and by a channel change while a moment is
// shown; the time is passed on in UTC.
void LiveSunPage::showPlanningTimeFrame() {
  if (!state_) return;
  const LiveSunPageServices& services = state_->services();
  const bool context = services.planningContextExists && services.planningContextExists();
  const std::optional<base::DateTime> pinned = context ? services.pinnedPlanningTime() : std::nullopt;
  const base::DateTime target = pinned ? *pinned : services.now();
  platform::runDetached(state_->loadSunMomentFrame(target.toUtc()));
}

}  // namespace orvane::weather
