/*
 * Shows the rocket launches panel and rebuilds its widgets from a shared LaunchListState when
 * something changes. The first show event runs start(), which hooks up the listeners, builds once
 * and launches the loading tasks; later changes go through the state's rebuild callback, which
 * merges those of one event-loop turn. A rebuild clears the old widgets and makes either the
 * transit header or a scroll area with the list card. As the widgets are short-lived, the tap
 * handlers of the rows and the header hold their own copies of the data and a guarded pointer to
 * the view. Height is negotiated by hand through event(), eventFilter() and heightForWidth().
 */
#include "aerospace/rockets/ui/launch_list_view.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "aerospace/rockets/core/launch_list_texts.h"
#include "aerospace/rockets/core/rocket_ascent_model.h"
#include "aerospace/rockets/core/rocket_trajectory_tables.h"
#include "aerospace/rockets/rocket_launch_state.h"
#include "aerospace/rockets/rocket_trajectory_store.h"
#include "aerospace/rockets/rocket_transit_layer.h"
#include "aerospace/rockets/upcoming_launches.h"
#include "aerospace/rockets/ui/launch_countdown_row.h"
#include "aerospace/rockets/ui/launch_labels.h"
#include "aerospace/rockets/ui/launch_list_actions.h"
#include "aerospace/rockets/ui/launch_location_sheet.h"
#include "aerospace/rockets/ui/track_import_sheet.h"
#include "common/backend/signed_in_user.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/cards/source_failure_line.h"
#include "common/widgets/controls/centred_scroll_column.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "map/state/network_restored_signal.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// The launch the home map shows, as the list knows it, else as the map's
// selection holds it.
std::optional<RocketLaunch> focusedLaunch(const LaunchListState& state) {
  const auto& selection = selectedRocketLaunch().value();
  if (!selection) return std::nullopt;
  // The list's entry wins, since a reload can have brought newer data than the selection's copy;
  // the copy serves while no list is loaded or the launch has dropped out of it.
  if (state.launches) {
    for (const RocketLaunch& launch : *state.launches) {
      if (launch.id == selection->launch.id) return launch;
    }
  }
  return selection->launch;
}

// Both parts are needed: a selection alone does not switch the panel while the layer is stopped.
// Once this is true, start() dereferences the selection without a further test.
bool transitModeOn() { return RocketTransitLayer::instance().started() && selectedRocketLaunch().value(); }

QWidget* centredMessage(const QString& text, QWidget* parent) {
  // The space around the text is the box's: a styled label keeps no margins
  // of its own.
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(8, 22, 8, 22);
  QLabel* label = common::themedLabel(text, box, 0.85, 400, platform::ui::Theme::of(parent).colors().dimText);
  label->setObjectName("launchListMessage");
  label->setAlignment(Qt::AlignCenter);
  column->addWidget(label);
  return box;
}

}  // namespace

LaunchListViewHooks& launchListViewHooks() {
  static LaunchListViewHooks hooks;
  return hooks;
}

RocketTransitHeader::RocketTransitHeader(const LaunchListState& state, QWidget* context, QWidget* parent)
    : QWidget(parent) {
  setObjectName("rocketTransitHeader");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(8);
  const std::optional<RocketLaunch> launch = focusedLaunch(state);

  std::optional<RocketAscentTrack> track;
  // Only staff get the auto-shoot button, so the ascent track is not computed for others.
  if (launch && common::isStaffUser()) {
    track = buildRocketAscentTrack(*launch, common::currentLatitude(), common::currentLongitude(),
                                   RocketTrajectoryStore::instance().tables(), base::DateTime::now().toUtc());
    const auto& trackable = launchListActionHooks().isTrackableAscent;
    // A track survives only if the hook is set and accepts it; without the hook the button is left
    // out.
    if (track && !(trackable && trackable(*track))) track.reset();
  }

  // The taps run from the list view, because a rebuild can destroy this header while a sheet or
  // page it opened is still up; the guarded pointer covers the view going away too.
  QPointer<QWidget> actions(context ? context : parent);
  title_ = launch ? QString::fromStdString(
                        localizeLaunchTitle(actions.data(), launch->name, launch->padLocationName.value_or("")))
                  : common::viewMessage(actions.data(), "title_rocket_launches");
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  QLabel* title = common::themedLabel(title_, this, 1.05, 700);
  title->setObjectName("rocketTransitTitle");
  row->addWidget(title, 1);
  if (track && launch) {
    autoShoot_ = new common::CompactIconButton(
        "settings_remote",
        [actions, title = title_.toStdString(), net = launch->net, kept = *track] {
          if (actions) platform::runDetached(openRocketAutoShoot(actions, title, net, kept));
        },
        common::viewMessage(actions.data(), "text_auto_shoot"), this);
    row->addWidget(autoShoot_);
  }
  if (launch) {
    import_ = new common::CompactIconButton(
        "upload_file",
        [actions, focus = *launch] {
          if (actions) platform::runDetached(showTrackImportSheet(actions, focus));
        },
        common::viewMessage(actions.data(), "rocket_import_choose_file"), this);
    row->addWidget(import_);
  }
  column->addLayout(row);
  if (!launch) return;
  countdown_ = new LaunchCountdownRow(
      *launch,
      [actions, focus = *launch] {
        if (actions) platform::runDetached(openLaunchDetail(actions, focus));
      },
      true, true, this);
  column->addWidget(countdown_);
  // A launch with its own trajectory override gets no heading adjuster; heading_ then stays null,
  // as it does when the hook is unset or returns null.
  if (!hasLaunchTrajectoryOverride(RocketTrajectoryStore::instance().tables(), launch->id)) {
    if (const auto& adjuster = launchListViewHooks().headingAdjuster) {
      heading_ = adjuster(*launch, true, this);
      if (heading_) column->addWidget(heading_);
    }
  }
}

LaunchListView::LaunchListView(QWidget* parent) : QWidget(parent), state_(std::make_shared<LaunchListState>()) {
  setObjectName("launchListView");
  // The column stands on a child rather than on the view: a layout on the
  // view would answer for its height, and the scroll area in it hides the
  // list's height from a page that scrolls the view (heightForWidth below).
  host_ = new QWidget(this);
  column_ = new QVBoxLayout(host_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // A change notifies at most one rebuild per turn of the loop.
  state_->rebuild = [this] {
    // Three changes in one turn queue one timer: the first sets the flag, the other two return
    // here. The flag falls before rebuild() runs, so a change made during it queues another.
    if (rebuildQueued_) return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      rebuildQueued_ = false;
      rebuild();
    });
  };
}

LaunchListView::~LaunchListView() {
  // The listeners and the rebuild callback capture this. Another holder of the shared state may
  // outlive the view, so the callback is emptied rather than left pointing at a destroyed view.
  listeners_.clear();
  state_->rebuild = {};
}

bool LaunchListView::eventFilter(QObject* watched, QEvent* event) {
  // A new viewport width changes how the texts wrap, so the content's minimum height is worked out
  // again: if the content needs 900 pixels at a width of 300, it is given 900 and the scroll area
  // scrolls what does not fit.
  if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize && content_ &&
      content_->hasHeightForWidth()) {
    content_->setMinimumHeight(content_->heightForWidth(scroll_->viewport()->width()));
  }
  // The scroll area keeps the content's new height to itself; a page that
  // sizes this view by its height asks again.
  if (watched == content_ && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::eventFilter(watched, event);
}

bool LaunchListView::event(QEvent* event) {
  // Shown, the view stands under the scope that provides its messages.
  if (!started_ && event->type() == QEvent::Show) start();
  // host_ sits in no layout, so nothing else would resize it with the view.
  if (event->type() == QEvent::Resize) host_->setGeometry(rect());
  // The column's own request: this view has no layout to take it.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

void LaunchListView::start() {
  started_ = true;
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
  // The lambda holds the shared pointer to the messages, so the state's lookups stay valid for as
  // long as it keeps the lambda.
  state_->messages = [messages](std::string_view key) { return messages->message(key); };
  const auto changed = [this] { state_->changed(); };
  listeners_.push_back(common::PlanningContext::instance().place().addListener(changed));
  listeners_.push_back(common::liveClockTick().addListener(changed));
  // Selecting a launch asks for its cached track before announcing the change; the track revision
  // listened to below can bring a further rebuild. Clearing the selection only announces the
  // change.
  listeners_.push_back(selectedRocketLaunch().addListener([this] {
    if (const auto& selection = selectedRocketLaunch().value()) {
      RocketTrajectoryStore::instance().loadRocketTrackCache(selection->launch.id);
    }
    state_->changed();
  }));
  listeners_.push_back(RocketTrajectoryStore::instance().rocketTrackRevision().addListener(changed));
  // The network came back: the list is fetched anew while it is shown.
  listeners_.push_back(map::networkRestoredSignal().addListener([this] {
    if (isVisible()) platform::runDetached(loadLaunchList(std::weak_ptr<LaunchListState>(state_), true));
  }));
  // A launch selected before the panel was first shown did not reach the listener above, so its
  // track is asked for here.
  if (transitModeOn()) RocketTrajectoryStore::instance().loadRocketTrackCache(selectedRocketLaunch().value()->launch.id);
  rebuild();
  const std::weak_ptr<LaunchListState> state = state_;
  // The lambda captures nothing: the weak pointer is a parameter, which is copied into the
  // coroutine's frame, whereas captures would vanish with the temporary lambda while the task is
  // suspended.
  platform::runDetached([](std::weak_ptr<LaunchListState> s) -> QCoro::Task<> {
    co_await loadRocketLocationFilter(s);
  }(state));
  platform::runDetached(loadLaunchList(state, false));
}

void LaunchListView::rebuild() {
  // A rebuild asked for before the first show does nothing; start() builds then.
  if (!started_) return;
  // The clock rebuilds every second: the reader keeps their place.
  const int scrolled = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  // Nulled before the old widgets go, so that a resize during the clearing does not reach a dying
  // scroll area through the event filter. The other pointers are reset too, as the accessors
  // describe the current build.
  scroll_ = nullptr;
  common::clearLayout(column_);
  rows_.clear();
  pill_ = nullptr;
  refresh_ = nullptr;
  spinner_ = nullptr;
  header_ = nullptr;
  content_ = nullptr;
  bodyMessage_.clear();
  // Transit mode has no scroll area, so content_ and scroll_ stay null and the list's earlier
  // scroll position is not restored on the way back.
  if (transitModeOn()) {
    header_ = new RocketTransitHeader(*state_, this, this);
    column_->addWidget(common::buildRoundedCard(header_, this));
    return;
  }
  // The rows keep their height; the panel scrolls them.
  // The scroll area stands under the view before its content is made, so
  // that the content finds its messages.
  auto* content = new QWidget;
  QScrollArea* scroll = common::buildCentredScrollColumn(content);
  scroll->setObjectName("launchListScroll");
  common::useThinScrollBars(scroll);
  column_->addWidget(scroll, 1);
  auto* inner = new QVBoxLayout(content);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(common::buildRoundedCard(buildListCard(content), content));
  inner->addStretch(1);
  content_ = content;
  scroll_ = scroll;
  // The scroll area would fit its content into the viewport, squeezing the
  // rows' wrapped texts; the content asks for its height at the viewport's
  // width instead, so the rows keep their height and the list scrolls.
  scroll->viewport()->installEventFilter(this);
  content->installEventFilter(this);
  updateGeometry();
  if (scrolled > 0) {
    QPointer<QScrollArea> kept(scroll);
    // Once the new content has its height.
    QTimer::singleShot(0, scroll, [kept, scrolled] {
      if (kept) kept->verticalScrollBar()->setValue(scrolled);
    });
  }
}

QSize LaunchListView::sizeHint() const {
  if (!content_) return QWidget::sizeHint();
  // Before the view has a width, the content's preferred width stands in; at a width of 360, the
  // height asked for is the content's height at 360.
  return {content_->sizeHint().width(), heightForWidth(width() > 0 ? width() : content_->sizeHint().width())};
}

int LaunchListView::heightForWidth(int width) const {
  // In transit mode there is no content_, so the column with the header card answers.
  if (!content_) return column_->totalHeightForWidth(width);
  return content_->hasHeightForWidth() ? content_->heightForWidth(width) : content_->sizeHint().height();
}

QWidget* LaunchListView::buildListCard(QWidget* parent) {
  auto* card = new QWidget(parent);
  card->setObjectName("launchListCard");
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 8);
  column->setSpacing(8);
  const QString title = common::viewMessage(this, "title_rocket_launches");

  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(common::iconLabel("rocket_launch", 20, theme.colors().accent, card));
  header->addWidget(common::themedLabel(title, card, 1.15, 700, {}, false), 1);
  const std::weak_ptr<LaunchListState> weak = state_;
  refresh_ = new common::RefreshButton([weak] { platform::runDetached(refreshLaunchList(weak)); }, state_->refreshing, card);
  header->addWidget(refresh_);
  header->addWidget(common::buildInfoButton(common::viewMessage(this, "info_rocket_launches_body"), title, card));
  column->addLayout(header);

  if (state_->launches && !state_->launches->empty()) {
    std::vector<std::string> locations = launchLocationsOf(*state_->launches);
    // One location leaves nothing to choose, so the pill appears from two. The locations come from
    // the whole list, not the filtered one, so the other choices stay on offer while a filter is
    // set.
    if (locations.size() >= 2) {
      const QString label =
          state_->locationFilter ? QString::fromStdString(launchLocationLabel(this, *state_->locationFilter))
                                 : common::viewMessage(this, "rocket_filter_all_locations");
      auto* pill = new common::DropdownPill(
          {.label = label,
           .onTap = [this, weak, locations] { platform::runDetached(showLocationFilterSheet(weak, this, locations)); },
           .leadingIcon = "place"},
          card);
      pill->setObjectName("launchLocationPill");
      pill_ = pill;
      auto* pillRow = new QHBoxLayout;
      pillRow->addWidget(pill);
      pillRow->addStretch(1);
      column->addLayout(pillRow);
    }
  }
  column->addWidget(buildBody(card));
  column->addWidget(new common::DataStatusFooter(state_->issues,
                                                 {.sourceName = common::viewMessage(this, "rocket_attribution"),
                                                  .cardTitle = title,
                                                  .sources = std::set<std::string>{kRocketCacheKind},
                                                  .dataTime = state_->staleSince},
                                                 card));
  return card;
}

QWidget* LaunchListView::buildBody(QWidget* parent) {
  // The order of the cases matters. The spinner needs the list to be absent, so a reload keeps
  // existing rows in view, and a failure likewise takes over the body only without a list: with
  // four launches held and a failure set, rows are shown.
  if (state_->loading && !state_->launches) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 36, 0, 36);
    row->addStretch(1);
    spinner_ = new common::LoadingSpinner(std::nullopt, 4, {}, box);
    row->addWidget(spinner_);
    row->addStretch(1);
    return box;
  }
  if (!state_->launches && state_->failure) {
    // No list was had: the failure, never "no launches".
    auto* failure = new common::SourceFailureLine(
        {.source = common::viewMessage(this, "rocket_attribution"),
         .reason = common::fetchOutcomeText(this, *state_->failure)},
        parent);
    bodyMessage_ = failure->text();
    return failure;
  }
  if (!state_->launches || state_->launches->empty()) {
    bodyMessage_ = common::viewMessage(this, "rocket_none");
    return centredMessage(bodyMessage_, parent);
  }
  // An empty result here means the filter excluded everything, for example three launches and a
  // filter that none of them matches, so the message differs from the one for no launches.
  const std::vector<RocketLaunch> shown = shownLaunches(*state_->launches, state_->locationFilter);
  if (shown.empty()) {
    bodyMessage_ = common::viewMessage(this, "rocket_filter_none_here");
    return centredMessage(bodyMessage_, parent);
  }
  auto* list = new QWidget(parent);
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (const RocketLaunch& launch : shown) {
    std::vector<LaunchSightingBadge> badges;
    // A pad without sky conditions gives a row without badges; the launch is still listed.
    if (const std::optional<PadSkyConditions> sky = launchPadSky(launch)) badges = launchSightingBadges(*sky);
    QPointer<LaunchListView> self(this);
    auto* row = new LaunchRow(
        launch, std::move(badges),
        [self, launch] {
          if (self) platform::runDetached(openLaunchDetail(self, launch));
        },
        this, launchListViewHooks().thumbnail, list);
    rows_.push_back(row);
    column->addWidget(row);
  }
  return list;
}

}  // namespace orvane::aerospace
