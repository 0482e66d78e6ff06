/*
 * Shows the landmark plans held by a ServerPlanListState as a scrolling list of rows, with search,
 * menus and a selection mode, and takes a chosen shot over to the map. Input handlers change the
 * state or its selection, and render then makes the menus and the body anew from it, so the rows
 * hold no data that must be kept in step. The views are made on the first show, and loading starts
 * one event loop turn later. Saving, previewing and opening shots are coroutines that may outlive
 * the page, so they check a QPointer before touching it again. The scroll offset is kept outside
 * the page, so a later page can start where this one stood.
 */
#include "user_data/landmark_plans/ui/server_plan_list_page.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/lists/chip_strip.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/landmark_plans/ui/landmark_list_controls.h"
#include "user_data/landmark_plans/ui/server_plan_row.h"
#include "user_data/landmark_plans/ui/server_plan_shot_list_page.h"
#include "user_data/lists/list_map_geometry.h"

namespace orvane::user_data {
namespace {

constexpr double kApplyZoom = 14;
// The page's column: header, search, menus, body.
constexpr int kMenusIndex = 2;

// Gives the position of `value`, or N when it is absent: in a list of three, the second value
// gives 1 and an unknown one gives 3. A result of N must not be used to index the array.
template <typename T, std::size_t N>
int indexIn(const std::array<T, N>& values, T value) {
  return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
}

// Finishes only when the dialog has closed, which openGroup relies on to recompute the state
// afterwards.
QCoro::Task<> openShotsPageAsDialog(QWidget* context, common::PageBuilder builder) {
  co_await common::showAppDialog(context, std::move(builder), {.routeName = kServerPlanShotListRoute});
}

}  // namespace

ServerPlanListPage::ServerPlanListPage(double latitude, double longitude, LandmarkPageServices services,
                                       QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("serverPlanListPage"));
  setAutoFillBackground(true);
  // The defaults have to be filled in before the state is made, because it is given services_.list
  // in its constructor. The box reads the page's width and height at each call, so it follows a
  // resize.
  if (!services_.list.visibleBox) {
    services_.list.visibleBox = [this]() { return visibleMapBox(width(), height()); };
  }
  if (!services_.openShotsPage) services_.openShotsPage = openShotsPageAsDialog;
  state_ = std::make_unique<ServerPlanListState>(latitude, longitude, services_.list);
  // Set before the preferences are read, so a change reported from there already has a receiver.
  // render does nothing at that point, since the column is not built yet.
  state_->changed = [this] { render(); };
  state_->readPreferences();
}

// Makes the parts that stay for the page's whole life: the header and the search field. The menus
// and the body come from the render call at the end, which needs column_, title_ and select_ to be
// set by then.
void ServerPlanListPage::build() {
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 8, 0, 0);
  column_->setSpacing(6);
  header_ = new QHBoxLayout;
  header_->setContentsMargins(8, 0, 8, 0);
  // The back button can be null, and the title then starts the header.
  if (QWidget* back = common::buildBackButton(common::appNavigatorOf(this), this)) header_->addWidget(back);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("landmarkListTitle"));
  title_->setFont(listTitleStyle(this));
  header_->addWidget(title_, 1);
  select_ = buildSelectResultsButton(this, false, [this] { startSelecting(); });
  header_->addWidget(select_);
  column_->addLayout(header_);

  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  search_ = new common::SearchFieldWithHistory(
      {.hint = QString::fromStdString(texts.planSearchHint()),
       .clearTooltip = QString::fromStdString(cards.actionClear()),
       .historyKey = kServerPlanListSearchHistoryKey,
       .delayMs = 300,
       .onChanged = [this](const QString& text) { state_->setSearchText(text.toStdString()); }},
      this);
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(12, 0, 12, 0);
  searchRow->addWidget(search_);
  column_->addLayout(searchRow);
  render();
}

// The callback is dropped first, so that the state can no longer call render on a page being
// destroyed. The list is a child widget and is deleted only after this body has run, so its scroll
// bar can still be read here.
ServerPlanListPage::~ServerPlanListPage() {
  state_->changed = {};
  rememberOffset();
}

// Empty while loading or when no group is left, as there is no list then. The cast skips the
// dividers that lie between the rows.
std::vector<ServerPlanRow*> ServerPlanListPage::rows() const {
  if (list_ == nullptr || list_->widget() == nullptr) return {};
  // The rows have no meta-object of their own: findChildren would take any frame.
  std::vector<ServerPlanRow*> rows;
  for (QWidget* child : list_->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (auto* row = dynamic_cast<ServerPlanRow*>(child)) rows.push_back(row);
  }
  return rows;
}

// A page can be shown many times, but loaded_ lets only the first show build the views and load
// the plans.
void ServerPlanListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (loaded_) return;
  loaded_ = true;
  // The texts, the navigator and the page's size are known once it is shown.
  build();
  // Loading waits until this show event is done. With the page as the timer's context, nothing
  // starts if the page is destroyed first.
  QTimer::singleShot(0, this, [this] { platform::runDetached(state_->loadServerPlans()); });
}

// Without a list the offset remembered earlier stays as it is, so closing an empty or loading page
// does not reset it.
void ServerPlanListPage::rememberOffset() {
  if (list_ != nullptr) rememberedLandmarkListOffset() = list_->verticalScrollBar()->value();
}

// Refused during a save, as the selection must not change under it.
void ServerPlanListPage::startSelecting() {
  if (state_->selection().busy()) return;
  state_->selection().startSelecting();
  render();
}

// Chooses or releases all shots of one landmark together. The index is checked because a row's tap
// arrives a loop turn late, when the groups may already be fewer. The page is redrawn only if the
// selection reports a change.
void ServerPlanListPage::toggleGroup(int index) {
  const auto& groups = state_->groups();
  if (index < 0 || index >= static_cast<int>(groups.size())) return;
  if (state_->selection().toggle(groups[static_cast<std::size_t>(index)].shots)) render();
}

// While selecting, a tap does the same as a long press; otherwise it opens the landmark.
void ServerPlanListPage::tapGroup(int index) {
  const auto& groups = state_->groups();
  if (index < 0 || index >= static_cast<int>(groups.size())) return;
  if (state_->selection().selecting()) return toggleGroup(index);
  platform::runDetached(openGroup(groups[static_cast<std::size_t>(index)]));
}

// The group is taken by value: the coroutine keeps its own copy while it waits, whatever the state
// does to its groups meanwhile.
QCoro::Task<> ServerPlanListPage::openGroup(ServerPlanGroup group) {
  const QPointer<ServerPlanListPage> page(this);
  // Goes through the QPointer rather than `this`, because the preview or the shots page may call
  // it after this page is gone; the call then does nothing.
  auto apply = [page](const ServerPlan& plan, const ServerPlanShot& shot, base::DateTime time) {
    if (page) page->applyShot(plan, shot, time);
  };
  if (group.shots.size() == 1) {
    co_await previewAndApplyServerPlanShot(this, group.shots.front(), apply, services_.preview);
    co_return;
  }
  rememberOffset();
  // The builder gets copies of the group, the callback and the services, so it does not depend on
  // this page's members.
  LandmarkPageServices services = services_;
  co_await services_.openShotsPage(this, [group, apply, services] {
    return new ServerPlanShotListPage(group, apply, services);
  });
  if (page) page->state_->recompute();
}

// Leaves the page and then sets up the map, in that order. The work runs detached, so this returns
// before it is finished.
void ServerPlanListPage::applyShot(const ServerPlan& plan, const ServerPlanShot& /*shot*/, base::DateTime time) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(this);
  // The lambda captures nothing, and everything it needs is a by-value parameter. A coroutine
  // keeps its parameters but not the captures of a temporary lambda, and the page itself may be
  // gone once the navigator has returned to the map.
  auto steps = [](QPointer<platform::ui::Navigator> navigator, ServerPlan plan, base::DateTime time) -> QCoro::Task<> {
    if (navigator) co_await returnToMap(*navigator, true);
    const common::GeoPoint camera{plan.cameraLat, plan.cameraLng};
    // Either map function may be unset. The planning time is set regardless, so a missing one
    // costs only the pins or the move.
    const LandmarkMapPort& map = landmarkMapPort.get();
    if (map.placePins) {
      map.placePins({plan.subjectLat, plan.subjectLng}, plan.name.empty() ? std::nullopt : std::optional(plan.name),
                    camera);
    } else {
      platform::logLine("[landmark plans] the map pins are not available");
    }
    common::setPlanningTime(time, false);
    if (map.moveMap) map.moveMap(camera, kApplyZoom);
  };
  platform::runDetached(steps(navigator, plan, time));
}

// Marks the selection busy, saves its shots and takes the saved ones out of it. After a failure
// the selection keeps its shots, so the user can try again.
QCoro::Task<> ServerPlanListPage::saveSelected() {
  const QPointer<ServerPlanListPage> page(this);
  state_->selection().setBusy(true);
  render();
  try {
    const std::set<std::string> saved =
        co_await saveServerPlanShots(this, state_->selection().items(),
                                     services_.saving.value_or(applicationLandmarkShotSaving()));
    if (page) page->state_->selection().removeSaved(saved);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[landmark plans] saving failed: ") + error.what());
  }
  // Reached after success and after a logged failure alike; without it the select button would
  // stay disabled. The page may have been closed during the wait.
  if (page) {
    page->state_->selection().setBusy(false);
    page->render();
  }
}

// Safe to call at any time on a live page: before build has run there is no column, and the call
// is ignored. The count appears in the title only once loading is over.
void ServerPlanListPage::render() {
  if (column_ == nullptr) return;
  const bool loading = state_->loading();
  title_->setText(loading ? common::viewMessage(this, "udl_server_plans")
                          : common::viewMessage(this, "udl_server_plans_count",
                                                {{"count", std::int64_t{state_->itemCount()}}}));
  select_->setEnabled(!state_->selection().busy());
  buildMenus();
  buildBody();
}

// Makes all four menus anew on each render. Each shows texts in the order of its array, so the
// index handed to onChanged leads straight back to the value.
void ServerPlanListPage::buildMenus() {
  std::vector<QWidget*> menus;
  {
    common::LabelledChoice sort;
    for (const ServerPlanSort s : kServerPlanSorts) sort.valueTexts.push_back(serverPlanSortText(this, s));
    // Current and default are the same index here, so the sort menu never differs from its
    // default.
    sort.current = sort.defaultIndex = indexIn(kServerPlanSorts, state_->sort());
    sort.onChanged = [this](int i) { state_->chooseSort(kServerPlanSorts[static_cast<std::size_t>(i)]); };
    menus.push_back(common::buildLabelledChoiceMenu(std::move(sort)));
  }
  {
    common::LabelledChoice date{.label = common::viewMessage(this, "text_date")};
    for (const int days : kLandmarkDateRanges) date.valueTexts.push_back(landmarkDateRangeText(this, days));
    date.current = indexIn(kLandmarkDateRanges, state_->dateRangeDays());
    date.onChanged = [this](int i) { state_->chooseDateRange(kLandmarkDateRanges[static_cast<std::size_t>(i)]); };
    menus.push_back(common::buildLabelledChoiceMenu(std::move(date)));
  }
  {
    common::LabelledChoice body{.label = common::viewMessage(this, "align_tile_body")};
    for (const PlanBodyEvent e : kPlanBodyEvents) body.valueTexts.push_back(planBodyEventText(this, e));
    body.current = indexIn(kPlanBodyEvents, landmarkBodyEvent());
    body.onChanged = [this](int i) { state_->chooseBodyEvent(kPlanBodyEvents[static_cast<std::size_t>(i)]); };
    menus.push_back(common::buildLabelledChoiceMenu(std::move(body)));
  }
  {
    // The handler below keeps its own copy of the choices, since this local vector is gone by the
    // time a menu item is picked.
    const std::vector<DistanceFilter> choices = ServerPlanListState::distanceChoices();
    common::LabelledChoice distance{.label = common::viewMessage(this, "text_distance")};
    for (std::size_t i = 0; i < choices.size(); ++i) {
      distance.valueTexts.push_back(landmarkDistanceText(this, choices[i]));
      if (choices[i] == state_->distance()) distance.current = static_cast<int>(i);
      if (choices[i] == ServerPlanListState::defaultDistance()) distance.defaultIndex = static_cast<int>(i);
    }
    distance.onChanged = [this, choices](int i) {
      platform::runDetached(state_->chooseDistance(choices[static_cast<std::size_t>(i)]));
    };
    menus.push_back(common::buildLabelledChoiceMenu(std::move(distance)));
  }
  // Made once, on the first render, when the column holds just the header (0) and the search row
  // (1); index 2 is then its end, and the body is added after it.
  if (menus_ == nullptr) {
    menus_ = new common::ChipStrip({}, this);
    menus_->setObjectName(QStringLiteral("landmarkMenus"));
    menus_->setContentsMargins(12, 0, 12, 0);
    column_->insertWidget(kMenusIndex, menus_);
  }
  // The same strip keeps its offset while the menus are made anew.
  menus_->setItems(std::move(menus));
}

// Replaces everything below the menus. The selection bar and the count row appear when needed,
// above a spinner, the list or the empty state.
void ServerPlanListPage::buildBody() {
  // Read before the old list is dropped. A list scrolled to 340 is replaced by one that is set to
  // 340 again; with no old list, the remembered offset is used.
  const int offset = list_ != nullptr ? list_->verticalScrollBar()->value()
                                      : static_cast<int>(rememberedLandmarkListOffset());
  // The rebuild can be started by a button inside the old body, such as the bar's cancel, so
  // deleting it at once would destroy the sender during its own call. It is hidden because it
  // lives on until the event loop runs, and list_ is cleared because it goes with the body.
  if (body_ != nullptr) {
    column_->removeWidget(body_);
    body_->hide();
    body_->deleteLater();
    list_ = nullptr;
  }
  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("landmarkListBody"));
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  ServerShotSelection& selection = state_->selection();
  if (selection.selecting()) {
    const std::vector<ServerPlanShotItem> shown = state_->shownItems();
    column->addWidget(new SelectionSaveBar(
        {.count = static_cast<int>(selection.size()),
         .allSelected = selection.allSelected(shown),
         .busy = selection.busy(),
         .toggleAll = [this] {
           if (state_->selection().toggle(state_->shownItems())) render();
         },
         .save = [this] { platform::runDetached(saveSelected()); },
         .cancel = [this] {
           state_->selection().cancel();
           render();
         }},
        body_));
  }
  const auto& groups = state_->groups();
  // Shown when the filters leave a different number of rows than there are nearby, for example 3
  // of 12.
  if (state_->nearbyCount() != static_cast<int>(groups.size())) {
    column->addWidget(buildLandmarkResultCountRow(body_, static_cast<int>(groups.size()), state_->nearbyCount(),
                                                  common::viewMessage(this, "item_type_plans"),
                                                  [this] { clearFilters(); }));
  }
  if (state_->loading()) {
    column->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, body_), 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
  } else if (!groups.empty()) {
    list_ = new QScrollArea(body_);
    list_->setObjectName(QStringLiteral("landmarkList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    auto* rowsView = new QWidget(list_);
    auto* rows = new QVBoxLayout(rowsView);
    rows->setContentsMargins(4, 0, 4, 8);
    rows->setSpacing(0);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      const ServerPlanGroup& group = groups[i];
      const int index = static_cast<int>(i);
      // Dividers go between rows only: 3 groups get 2.
      if (i > 0) {
        auto* divider = new QFrame(rowsView);
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: rgba(128,128,128,60);"));
        rows->addWidget(divider);
      }
      // A landmark with only some of its shots chosen also counts as selected for the row's look,
      // since anything but `none` does.
      const SelectionCheck check = selection.checkOf(group.shots);
      QWidget* leading = selection.selecting()
                             ? buildSelectionCheck(rowsView, check, !selection.busy(), [this, index] { toggleGroup(index); })
                             : nullptr;
      // The first shot stands for the whole landmark, so a group must never be empty.
      rows->addWidget(new ServerPlanRow(group.shots.front(), static_cast<int>(group.shots.size()),
                                        [this, index] { tapGroup(index); }, [this, index] { toggleGroup(index); },
                                        leading, check != SelectionCheck::none, rowsView));
    }
    rows->addStretch(1);
    list_->setWidget(rowsView);
    column->addWidget(list_, 1);
    // The new scroll bar has no range until the list is laid out, and would cut the offset down to
    // it. If the list is replaced before the timer fires, the timer is dropped with it.
    QTimer::singleShot(0, list_, [list = QPointer<QScrollArea>(list_), offset] {
      if (list) list->verticalScrollBar()->setValue(offset);
    });
  } else {
    column->addWidget(buildLandmarkEmptyState(body_, state_->filtersActive(), [this] { clearFilters(); }), 1);
  }
  column_->addWidget(body_, 1);
}

// The search text lives both in the field and in the state, so both have to be emptied.
void ServerPlanListPage::clearFilters() {
  // The state clears its search text itself.
  search_->setText(QString());
  platform::runDetached(state_->clearFilters());
}

// Returns at once while the dialog runs detached. The coordinates are passed as parameters, so the
// coroutine owns them while it waits for the page to close.
void openServerPlanList(const QWidget* context) {
  const common::LocationService& location = common::LocationService::instance();
  const double latitude = location.hasDevicePosition ? location.deviceLatitude : 0;
  const double longitude = location.hasDevicePosition ? location.deviceLongitude : 0;
  auto open = [](const QWidget* from, double lat, double lng) -> QCoro::Task<> {
    co_await common::showAppDialog(from, [lat, lng] { return new ServerPlanListPage(lat, lng); },
                                   {.routeName = kServerPlanListRoute});
  };
  platform::runDetached(open(context, latitude, longitude));
}

}  // namespace orvane::user_data
