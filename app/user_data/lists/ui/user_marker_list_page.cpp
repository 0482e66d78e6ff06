/*
 * Shows the user's markers, or online ones, as a searchable and filterable list with row actions,
 * bulk actions and ways to the map and to related pages. The state object holds the rows, filters
 * and selection; the widgets call its setters, and when its revision changes, render draws the app
 * bar, the filter column and the body again from it. The fixed widgets are built at the first
 * show. Work that takes time runs in coroutines, which hold the page weakly and check it after a
 * wait before they touch it again.
 */
#include "user_data/lists/ui/user_marker_list_page.h"

#include <cmath>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/json_parse.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/markers/online_marker_query.h"
#include "common/settings/theme_palette.h"
#include "common/widgets/controls/empty_state_view.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/search_field_with_history.h"
#include "common/widgets/lists/chip_strip.h"
#include "common/widgets/lists/kind_filter_chips.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/lists/core/list_row_texts.h"
#include "user_data/lists/list_map_geometry.h"
#include "user_data/lists/ports.h"
#include "user_data/lists/marker_row_texts.h"
#include "user_data/lists/ui/corner_badged_icon.h"
#include "user_data/lists/ui/detail_field_row.h"
#include "user_data/lists/ui/progress_count_sheet.h"
#include "user_data/lists/ui/marker_filter_panel.h"
#include "user_data/lists/ui/marker_section_list.h"
#include "user_data/lists/ui/marker_tag_list_page.h"
#include "user_data/lists/ui/multi_select_sheet.h"
#include "user_data/lists/ui/rating_filter_row.h"
#include "user_data/lists/ui/sort_reset_chip.h"
#include "user_data/lists/user_data_row_texts.h"
#include "user_data/marker_editor/ui/routes.h"
#include "user_data/markers/core/marker_json.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/markers/marker_records.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using common::viewMessage;

QString message(const QObject* context, const char* key, const common::MessageArguments& arguments = {}) {
  return viewMessage(context, key, arguments);
}

QString sortLabel(const QObject* context, MarkerSort sort) {
  switch (sort) {
    case MarkerSort::name: return message(context, "text_name");
    case MarkerSort::distance: return message(context, "text_distance");
    case MarkerSort::height: return message(context, "text_height");
    case MarkerSort::modified: return message(context, "udl_sort_modified");
    case MarkerSort::size: return message(context, "udl_sort_model_size");
  }
  return {};
}

QString arrow(SortDirection direction) {
  return direction == SortDirection::ascending ? QString::fromUtf8("\u2191") : QString::fromUtf8("\u2193");
}

QString tabLabel(const QObject* context, MarkerTab tab) {
  switch (tab) {
    case MarkerTab::nearby: return message(context, "library_tab_nearby");
    case MarkerTab::recent: return message(context, "library_tab_modified");
    case MarkerTab::tidy: return message(context, "library_tab_tidy");
  }
  return {};
}

QString kindLabel(const QObject* context, MarkerKind kind) {
  switch (kind) {
    case MarkerKind::all: return message(context, "align_types_all");
    case MarkerKind::camera: return message(context, "text_camera");
    case MarkerKind::model: return message(context, "text_model");
    case MarkerKind::other: return message(context, "udl_category_other");
  }
  return {};
}

QToolButton* iconButton(QWidget* parent, const char* icon, const QString& tooltip, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setIcon(platform::ui::materialQIcon(icon, platform::ui::Theme::of(parent).colors().text, 22));
  button->setToolTip(tooltip);
  return button;
}

// The selected chip is drawn raised and the others flat. A click also flips the checkable button
// by itself, whatever the state then decides; the next render makes the tab chips anew and so
// brings the mark back in line.
QPushButton* chip(QWidget* parent, const QString& text, bool selected, const char* icon = nullptr) {
  auto* button = new QPushButton(text, parent);
  button->setCheckable(true);
  button->setChecked(selected);
  button->setFlat(!selected);
  if (icon != nullptr) {
    button->setIcon(platform::ui::materialQIcon(icon, platform::ui::Theme::of(parent).colors().text, 16));
  }
  return button;
}

// An action whose feature is not in this version says so.
void sayUnavailable(const QWidget* context, const char* what) {
  platform::logLine(std::string("[marker list] ") + what + " is not available");
  common::showSnackMessage(context, message(context, "front_page_card_unavailable"));
}

void closeRoute(QWidget* content, nlohmann::json result) {
  platform::ui::Route* route = platform::ui::Route::of(content);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

// Asks before a deletion: true only for the Delete button.
QCoro::Task<bool> confirmDeletion(const QWidget* context, const QString& text) {
  QPointer<const QWidget> from(context);
  const nlohmann::json answer = co_await common::showAdaptiveSheet(context, [from, text] {
    auto* sheet = new QWidget;
    sheet->setObjectName("confirmDeletion");
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 22, 24, 16);
    auto* label = new QLabel(text, sheet);
    label->setWordWrap(true);
    column->addWidget(label);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    auto* cancel = new QPushButton(message(from, "action_cancel"), sheet);
    cancel->setObjectName("cancel");
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { closeRoute(sheet, false); });
    auto* remove = new QPushButton(message(from, "action_delete"), sheet);
    remove->setObjectName("delete");
    remove->setStyleSheet(QString("color: %1;").arg(platform::ui::Theme::of(from).colors().statusBad.name()));
    QObject::connect(remove, &QPushButton::clicked, sheet, [sheet] { closeRoute(sheet, true); });
    row->addWidget(cancel);
    row->addWidget(remove);
    column->addLayout(row);
    return sheet;
  }, false);
  // The type is checked first because get<bool> throws on a JSON value that is not a boolean, such
  // as null. Anything but a plain true therefore counts as a no.
  co_return answer.is_boolean() && answer.get<bool>();
}

}  // namespace

// Fills in the services the caller left empty and makes the state; no widgets are made yet. Both
// defaults are functions that look at the page when they are called, so the texts follow the
// page's messages of that moment and the box follows the window's size then, not the size at
// construction.
UserMarkerListPage::UserMarkerListPage(UserMarkerListState::Inputs inputs, UserMarkerListState::Services services,
                                       QWidget* parent)
    : QWidget(parent) {
  setObjectName("userMarkerListPage");
  setAutoFillBackground(true);
  if (!services.texts) {
    services.texts = [this] { return userDataRowBuilderFor(*common::appMessagesOf(this), *common::appLocalizationsOf(this)); };
  }
  if (!services.visibleBox) {
    // The area of a map of the window's size at the home map's camera.
    services.visibleBox = [this] { return visibleMapBox(window()->width(), window()->height()); };
  }
  state_ = new UserMarkerListState(std::move(inputs), std::move(services), this);
}

void UserMarkerListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (built_) return;
  // Set before build runs, because build ends with a render and render returns at once while this
  // is false. It also keeps a later show, such as after the page was hidden, from building a
  // second set of widgets.
  built_ = true;
  build();
}

// Makes the parts that stay for the page's life, from top to bottom: app bar, filter column,
// stacked body, search row and bulk bar. The render methods fill the filter column, the actions
// and the empty view again, whereas the search field is made once here, so a render does not
// replace the field the user is typing in.
void UserMarkerListPage::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* appBar = new QWidget(this);
  appBar->setObjectName("markerListAppBar");
  auto* barRow = new QHBoxLayout(appBar);
  barRow->setContentsMargins(8, 8, 8, 4);
  close_ = iconButton(appBar, "close", message(this, "action_cancel"), "closeSelection");
  connect(close_, &QToolButton::clicked, this, [this] { state_->clearSelection(); });
  barRow->addWidget(close_);
  auto* titles = new QVBoxLayout();
  titles->setSpacing(0);
  title_ = new QLabel(appBar);
  title_->setObjectName("markerListTitle");
  title_->setFont(listTitleStyle(this));
  titles->addWidget(title_);
  subtitle_ = new QLabel(appBar);
  subtitle_->setObjectName("markerListSubtitle");
  titles->addWidget(subtitle_);
  barRow->addLayout(titles, 1);
  actionsHost_ = new QWidget(appBar);
  actions_ = new QHBoxLayout(actionsHost_);
  actions_->setContentsMargins(0, 0, 0, 0);
  barRow->addWidget(actionsHost_);
  column->addWidget(appBar);

  filterColumn_ = new QWidget(this);
  filterColumn_->setObjectName("markerFilterColumn");
  // The layout installs itself on the widget; renderFilterColumn relies on it being a QVBoxLayout
  // when it casts it back.
  new QVBoxLayout(filterColumn_);
  filterColumn_->layout()->setContentsMargins(0, 0, 0, 0);
  filterColumn_->layout()->setSpacing(0);
  column->addWidget(filterColumn_);

  body_ = new QStackedWidget(this);
  loadingView_ = new QWidget(body_);
  auto* loadingColumn = new QVBoxLayout(loadingView_);
  auto* spinner = new QLabel(loadingView_);
  spinner->setObjectName("markerListLoading");
  spinner->setPixmap(platform::ui::materialIconPixmap("hourglass_empty", platform::ui::Theme::of(this).colors().dimText, 32));
  loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
  body_->addWidget(loadingView_);
  QPointer<UserMarkerListPage> self(this);
  // The list asks for a row's inputs through this callback. It may hold the bare page pointer,
  // since the list is a descendant of the page and is destroyed with it.
  list_ = new MarkerSectionList({.rowOf =
                                     [this](const UserDataListRow& row, bool selecting, bool selected) {
                                       return rowInputs(row, selecting, selected);
                                     }},
                                 body_);
  body_->addWidget(list_);
  emptyHost_ = new QWidget(body_);
  new QVBoxLayout(emptyHost_);
  body_->addWidget(emptyHost_);
  column->addWidget(body_, 1);

  searchRow_ = new QWidget(this);
  searchRow_->setObjectName("markerSearchBar");
  auto* searchLayout = new QHBoxLayout(searchRow_);
  searchLayout->setContentsMargins(12, 6, 12, 10);
  search_ = new common::SearchFieldWithHistory(
      {.hint = message(this, state_->online() ? "udl_search_online_markers" : "udl_search_markers"),
       .clearTooltip = message(this, "action_clear"),
       .historyKey = "user_data_marker_list_search_history",
       .delayMs = 300,
       .onChanged = [self](const QString& text) {
         if (self) self->state_->setSearchText(text.toStdString());
       }},
      searchRow_);
  search_->setText(QString::fromStdString(state_->searchText()));
  searchLayout->addWidget(search_, 1);
  filterButton_ = iconButton(searchRow_, "filter_list", message(this, "library_filter"), "markerFilterButton");
  filterButton_->setCheckable(true);
  connect(filterButton_, &QToolButton::clicked, this, [this] { openFilterPanel(); });
  searchLayout->addWidget(filterButton_);
  column->addWidget(searchRow_);

  bulkBar_ = new QWidget(this);
  bulkBar_->setObjectName("markerBulkBar");
  auto* bulkRow = new QHBoxLayout(bulkBar_);
  bulkRow->setContentsMargins(12, 6, 12, 10);
  struct Bulk {
    const char* icon;
    const char* label;
    const char* name;
    QCoro::Task<> (UserMarkerListPage::*run)();
    bool destructive;
  };
  for (const Bulk& bulk : {Bulk{"share", "label_ar_share", "bulkShare", &UserMarkerListPage::shareSelected, false},
                           Bulk{"edit", "action_edit", "bulkEdit", &UserMarkerListPage::editSelected, false},
                           Bulk{"delete", "action_delete", "bulkDelete", &UserMarkerListPage::deleteSelected, true}}) {
    auto* button = new QPushButton(message(this, bulk.label), bulkBar_);
    button->setObjectName(bulk.name);
    const auto& colors = platform::ui::Theme::of(this).colors();
    button->setIcon(platform::ui::materialQIcon(bulk.icon, bulk.destructive ? colors.statusBad : colors.text, 20));
    if (bulk.destructive) button->setStyleSheet(QString("color: %1;").arg(colors.statusBad.name()));
    // Copied out of the loop variable, as the click handler runs long after the list of buttons
    // here has gone.
    const auto run = bulk.run;
    connect(button, &QPushButton::clicked, this, [self, run] {
      if (self) platform::runDetached(((*self).*run)());
    });
    bulkRow->addWidget(button, 1);
  }
  column->addWidget(bulkBar_);

  // From here on a change of the state's revision redraws the page; the call to render below draws
  // the state as it is now, without waiting for a first change.
  revisionListener_ = state_->revision().addListener([self] {
    if (self) self->render();
  });
  render();
}

UserMarkerListPage::~UserMarkerListPage() = default;

// Draws the whole page from the state. Before the build it returns, since the widgets do not exist
// yet. It rebuilds the variable parts first and then shows, hides and checks the fixed ones; the
// search row and the bulk bar take turns, depending on whether a marker is selected.
void UserMarkerListPage::render() {
  if (!built_) return;
  renderAppBar();
  renderFilterColumn();
  renderBody();
  // Show what the rebuild made at once rather than with Qt's queued show,
  // so that the frame drawn next is complete.
  for (QLayout* layout : {filterColumn_->layout(), static_cast<QLayout*>(actions_), emptyHost_->layout()}) {
    for (int i = 0; i < layout->count(); ++i) {
      if (QWidget* widget = layout->itemAt(i)->widget()) widget->show();
    }
  }
  const bool selecting = !state_->selection().empty();
  searchRow_->setVisible(!selecting);
  bulkBar_->setVisible(selecting);
  filterButton_->setChecked(state_->hasActiveFilters());
  showMarkerSwipeHintOnce();
}

void UserMarkerListPage::renderAppBar() {
  const bool selecting = !state_->selection().empty();
  close_->setVisible(selecting);
  const auto& inputs = state_->inputs();
  if (selecting) {
    title_->setText(message(this, "text_count_selected", {{"count", static_cast<std::int64_t>(state_->selection().size())}}));
  } else if (inputs.tag) {
    title_->setText(QString::fromStdString(*inputs.tag));
  } else {
    title_->setText(message(this, inputs.online ? "udl_online_markers" : "text_markers"));
  }
  subtitle_->setVisible(!selecting && !state_->loading());
  subtitle_->setText(message(this, "library_markers_count",
                             {{"count", static_cast<std::int64_t>(state_->visibleRows()->size())}}));

  common::clearLayout(actions_);
  QPointer<UserMarkerListPage> self(this);
  if (selecting) {
    auto* all = iconButton(actionsHost_, "select_all", message(this, "text_select_all"), "selectAll");
    all->setEnabled(!state_->visibleRows()->empty());
    // Takes the rows on show and not the whole library, so markers hidden by a search or filter
    // are not selected.
    connect(all, &QToolButton::clicked, this, [this] { state_->selectOnly(*state_->visibleRows()); });
    actions_->addWidget(all);
    return;
  }
  // The six explicit sorts; distance and modified come from the tabs.
  struct Choice {
    MarkerSort key;
    SortDirection direction;
  };
  // The order here is also the order of the menu entries, and the chosen index leads back into
  // this list: index 3 is height, descending. The handler below captures the list by value, as the
  // menu is used after this method has returned.
  const std::vector<Choice> choices = {{MarkerSort::name, SortDirection::ascending},   {MarkerSort::name, SortDirection::descending},
                                       {MarkerSort::height, SortDirection::ascending}, {MarkerSort::height, SortDirection::descending},
                                       {MarkerSort::size, SortDirection::ascending},   {MarkerSort::size, SortDirection::descending}};
  common::ChoiceMenuButton::Content sort;
  sort.text = message(this, "text_sort");
  sort.highlighted = state_->filters().explicitSort;
  for (const Choice& choice : choices) {
    sort.entries.push_back({sortLabel(this, choice.key) + " " + arrow(choice.direction),
                            state_->filters().explicitSort && state_->filters().sortKey == choice.key &&
                                state_->filters().sortDirection == choice.direction});
  }
  sort.onChosen = [self, choices](int index) {
    if (self) self->state_->setExplicitSort(choices[static_cast<std::size_t>(index)].key,
                                            choices[static_cast<std::size_t>(index)].direction);
  };
  auto* sortButton = new common::ChoiceMenuButton(std::move(sort), actionsHost_);
  sortButton->setObjectName("markerSortMenu");
  sortButton->setToolTip(message(this, "text_sort"));
  actions_->addWidget(sortButton);
  // Leads from the user's full list to the online one, so it is absent on the online page itself
  // and on a page narrowed to one tag.
  if (!state_->online() && !state_->inputs().tag) {
    auto* online = iconButton(actionsHost_, "public", message(this, "udl_online_markers"), "onlineMarkers");
    online->setIcon(QIcon(OnlineMarkersIcon::picture(this, devicePixelRatioF())));
    connect(online, &QToolButton::clicked, this, [this] { openOnlineMarkers(); });
    actions_->addWidget(online);
  }
  if (!state_->online()) {
    auto* tags = iconButton(actionsHost_, "local_offer", message(this, "udl_tags"), "markerTags");
    connect(tags, &QToolButton::clicked, this, [this] { openTags(); });
    actions_->addWidget(tags);
  }
}

// Rebuilds the strip above the list in a fixed order: tabs for own markers, kinds with the
// pictures filter, the sort chip or a hint, the page's tag, and the count of results. clearLayout
// goes first, so that old widgets do not pile up with the new.
void UserMarkerListPage::renderFilterColumn() {
  auto* layout = static_cast<QVBoxLayout*>(filterColumn_->layout());
  common::clearLayout(layout);
  const bool loading = state_->loading();
  const MarkerListFilters& filters = state_->filters();
  QPointer<UserMarkerListPage> self(this);

  if (!state_->online()) {
    auto* tabs = new QWidget(filterColumn_);
    tabs->setObjectName("markerTabs");
    auto* row = new QHBoxLayout(tabs);
    row->setContentsMargins(12, 4, 12, 4);
    row->setSpacing(4);
    for (const MarkerTab tab : kMarkerTabs) {
      QString text = tabLabel(this, tab);
      // While loading the label goes without a number, as the counts are not known yet. Once
      // loaded, a tab that the map of counts lacks reads 0.
      if (!loading) text += " " + QString::number(state_->tabCounts().contains(tab) ? state_->tabCounts().at(tab) : 0);
      auto* button = chip(tabs, text, filters.tab == tab);
      button->setObjectName(QString("tab_") + QString::fromUtf8(markerTabName(tab).data()));
      connect(button, &QPushButton::clicked, this, [self, tab] {
        if (self) self->state_->selectLibraryTab(tab);
      });
      row->addWidget(button, 1);
    }
    layout->addWidget(tabs);
  }

  // The kinds, with their counts once loaded, and the pictures filter after
  // them, in one row that scrolls sideways on a narrow page.
  std::vector<common::KindFilterChips::Chip> kindChips;
  int selectedKind = 0;
  for (const MarkerKind kind : kMarkerKinds) {
    // Before the push the size of the list is the index the coming chip will have, so a match on
    // the third kind gives 2. With no match the first chip stays selected.
    if (filters.kind == kind) selectedKind = static_cast<int>(kindChips.size());
    kindChips.push_back({.label = kindLabel(this, kind),
                         .count = loading ? std::nullopt
                                          : std::optional<int>(state_->kindCounts().contains(kind)
                                                                   ? state_->kindCounts().at(kind)
                                                                   : 0)});
  }
  const bool picturesOn = filters.attributes.contains(MarkerAttribute::hasPictures);
  // The count is left out while loading and while the filter is on. The click asks for the
  // opposite of what this render showed, and the next render makes a chip with the new sense.
  auto* pictures = new common::KindFilterChip(
      {.label = message(this, "udl_attr_has_pictures"),
       .count = picturesOn || loading ? std::nullopt : std::optional<int>(state_->picturesCount()),
       .selected = picturesOn},
      [self, picturesOn] {
        if (self) self->state_->setPicturesFilter(!picturesOn);
      });
  pictures->setObjectName("picturesChip");
  // The chips were pushed in the order of kMarkerKinds, so a chip's index is also an index into
  // that array; the object names below lean on the same order.
  auto* kinds = new common::KindFilterChips(
      std::move(kindChips), selectedKind,
      [self](int index) {
        if (self) self->state_->setKindFilter(kMarkerKinds[static_cast<std::size_t>(index)]);
      },
      {pictures}, filterColumn_);
  kinds->setObjectName("markerKinds");
  kinds->strip()->setContentsMargins(12, 0, 12, 0);
  for (std::size_t i = 0; i < kinds->chips().size(); ++i) {
    kinds->chips()[i]->setObjectName(QString("kind_") + QString::fromUtf8(markerKindName(kMarkerKinds[i]).data()));
  }
  layout->addWidget(kinds);

  if (filters.explicitSort) {
    auto* sortChip = new SortResetChip(sortLabel(this, filters.sortKey) + " " + arrow(filters.sortDirection),
                                       [self] {
                                         if (self) self->state_->clearExplicitSort();
                                       },
                                       message(this, "action_clear"), filterColumn_);
    sortChip->setObjectName("markerSortChip");
    layout->addWidget(sortChip, 0, Qt::AlignLeft);
  } else if (state_->currentTab() == MarkerTab::nearby && state_->groupingActive()) {
    auto* hint = new QLabel(message(this, "library_from_map_center"), filterColumn_);
    hint->setObjectName("fromMapCenter");
    hint->setFont(platform::ui::Theme::of(this).font(0.85));
    hint->setContentsMargins(16, 8, 16, 0);
    layout->addWidget(hint);
  }

  if (const auto& tag = state_->inputs().tag) {
    auto* tagChip = new QPushButton(QString::fromStdString(*tag), filterColumn_);
    tagChip->setObjectName("tagChip");
    tagChip->setIcon(platform::ui::materialQIcon("local_offer", platform::ui::Theme::of(this).colors().text, 16));
    // The tag is an input of the page and not a filter that can be taken off, so pressing its chip
    // leaves the page.
    connect(tagChip, &QPushButton::clicked, this, [self] {
      if (self) common::closeSheetOrPop(self);
    });
    auto* holder = new QWidget(filterColumn_);
    auto* holderRow = new QHBoxLayout(holder);
    holderRow->setContentsMargins(12, 4, 12, 0);
    holderRow->addWidget(tagChip);
    holderRow->addStretch(1);
    layout->addWidget(holder);
  }

  const int visible = static_cast<int>(state_->visibleRows()->size());
  // The row needs both a search or filter and a difference in the numbers: 12 of 40 shows it,
  // while a search that matches all 40 does not. Pressing it clears the filters.
  if (visible != state_->totalCount() && state_->hasSearchOrFilters()) {
    auto* count = new QPushButton(
        message(this, "udl_showing_of",
                {{"shown", static_cast<std::int64_t>(visible)},
                 {"total", static_cast<std::int64_t>(state_->totalCount())},
                 {"noun", message(this, "item_type_markers").toStdString()}}) +
            "   " + message(this, "action_clear"),
        filterColumn_);
    count->setObjectName("resultCountRow");
    count->setIcon(platform::ui::materialQIcon("filter_list", platform::ui::Theme::of(this).colors().accent, 16));
    connect(count, &QPushButton::clicked, this, [self] {
      if (self) self->state_->clearMarkerFilters();
    });
    layout->addWidget(count);
  }
}

// Picks one of three views: the loading view, the list or the empty view. The return while loading
// leaves the list's sections and the record of them as they are, so the next render with rows can
// still compare against what the list holds.
void UserMarkerListPage::renderBody() {
  const bool selecting = !state_->selection().empty();
  if (state_->loading()) {
    body_->setCurrentWidget(loadingView_);
    return;
  }
  if (!state_->visibleRows()->empty()) {
    const auto& sections = buildMarkerSections(*state_, this);
    const auto& cache = state_->sectionCache();
    // The sections are handed over again when the cached rows or key differ from those last shown.
    // A render that leaves both as they were skips this and goes through setMarked alone.
    if (cache.rows != shownRows_ || cache.key != shownKey_) {
      list_->setSections(sections);
      shownRows_ = cache.rows;
      shownKey_ = cache.key;
    }
    list_->setMarked(state_->selection(), selecting);
    body_->setCurrentWidget(list_);
    return;
  }
  // Forgets what the list shows, so the next render with rows hands over its sections anew even if
  // the key is the same.
  shownRows_.reset();
  common::clearLayout(emptyHost_->layout());
  std::optional<common::EmptyStateView::Action> clear;
  // The clear button stands here when the total itself is 0. If the total is, say, 5 and a filter
  // hides them all, the count row of renderFilterColumn shows instead, as 0 differs from 5, and
  // offers the clearing.
  if (state_->totalCount() == 0 && state_->hasSearchOrFilters()) {
    QPointer<UserMarkerListPage> self(this);
    clear = common::EmptyStateView::Action{message(this, "udl_clear_filters"), [self] {
                                             if (self) self->state_->clearMarkerFilters();
                                           }};
  }
  emptyHost_->layout()->addWidget(
      new common::EmptyStateView("place", message(this, "udl_no_markers"), std::move(clear), emptyHost_));
  body_->setCurrentWidget(emptyHost_);
}

// Turns a stored row into what the list draws, along with its handlers. The handlers keep a copy
// of the row or its sid and a weak pointer to the page, so they stay usable when the state's rows
// are replaced and do nothing once the page is gone.
MarkerListRow::Inputs UserMarkerListPage::rowInputs(const UserDataListRow& row, bool selecting, bool selected) {
  QPointer<UserMarkerListPage> self(this);
  MarkerListRow::Inputs inputs{.sid = row.sid,
                               .title = row.title,
                               .subtitle = markerRowSubtitle(*state_, common::formatContextOf(this),
                                                             *common::appMessagesOf(this), row),
                               .iconId = row.iconId,
                               .hasPictures = row.hasPictures,
                               .isUntitled = row.title == state_->untitledMarkerText(),
                               .readOnly = state_->online(),
                               .selectionMode = selecting,
                               .selected = selected};
  const common::ThemePalette palette{};
  // The model test comes first, so a row that passes both tests is coloured as a model; one that
  // passes neither counts as other.
  const MarkerKind kind = markerMatchesKind(MarkerKind::model, row)    ? MarkerKind::model
                          : markerMatchesKind(MarkerKind::camera, row) ? MarkerKind::camera
                                                                        : MarkerKind::other;
  if (const auto colour = markerKindColour(kind, palette)) inputs.kindColour = QColor::fromRgba(colour->value);
  // No distance or bearing is set on the recent tab of the user's own markers. On other lists the
  // distance must also be known and finite, so that an infinite or NaN value is not formatted.
  const bool recentOwn = !state_->online() && state_->currentTab() == MarkerTab::recent;
  const auto found = state_->rowDistances().find(row.sid);
  if (!recentOwn && found != state_->rowDistances().end() && std::isfinite(found->second)) {
    inputs.distanceBadge = QString::fromStdString(common::formatDistanceMeters(found->second));
    const auto reference = state_->referencePoint();
    if (reference && row.latitude && row.longitude) {
      inputs.bearing = common::initialBearing(reference->latitude, reference->longitude, *row.latitude, *row.longitude);
    }
  }
  inputs.onTap = [self, row] {
    if (self) platform::runDetached(self->showMarkerOnMap(row));
  };
  inputs.onToggleSelected = [self, sid = row.sid] {
    if (self) self->state_->toggleSelected(sid);
  };
  inputs.onAction = [self, row](MarkerRowAction action) {
    if (self) platform::runDetached(self->runMarkerRowAction(row, action));
  };
  return inputs;
}

// Shows the hint once: swipeHintChecked_ spares later renders of this page the look into the
// preferences, and the stored key keeps later pages from showing it again. The first test returns
// before the flag is set, so a render while loading or without rows does not use up the chance.
void UserMarkerListPage::showMarkerSwipeHintOnce() {
  if (swipeHintChecked_ || state_->online() || state_->loading() || state_->allRows().empty()) return;
  swipeHintChecked_ = true;
  platform::Preferences& preferences = platform::Preferences::instance();
  if (preferences.getBool(kMarkerSwipeHintShownKey).value_or(false)) return;
  preferences.setBool(kMarkerSwipeHintShownKey, true);
  common::showSnackMessage(this, message(this, "marker_swipe_hint"));
}

// The bulk actions work on these rows: those both selected and on show, in the order of the list.
// A selected marker that the current filters hide is left out, so with 5 selected and 3 of them
// visible the actions take 3.
std::vector<UserDataListRow> UserMarkerListPage::selectedVisibleRows() const {
  std::vector<UserDataListRow> rows;
  for (const UserDataListRow& row : *state_->visibleRows()) {
    if (state_->selection().contains(row.sid)) rows.push_back(row);
  }
  return rows;
}

// Deletes the selected visible markers under a progress sheet. The rows are taken before the first
// wait, so the set counted in the question is the set that is deleted. One or two markers go
// without a question; from three on the user has to confirm.
QCoro::Task<> UserMarkerListPage::deleteSelected() {
  QPointer<UserMarkerListPage> self(this);
  const std::vector<UserDataListRow> rows = selectedVisibleRows();
  if (rows.empty()) co_return;
  const auto count = static_cast<std::int64_t>(rows.size());
  if (count > 2) {
    const QString warning = message(this, "bulk_delete_warning",
                                    {{"count", count}, {"kind", message(this, "item_type_markers").toStdString()}});
    const bool confirmed = co_await confirmDeletion(this, warning);
    if (!self || !confirmed) co_return;
  }
  std::vector<std::string> sids;
  for (const UserDataListRow& row : rows) sids.push_back(row.sid);
  UserDataSyncService* sync = state_->services().sync;
  if (sync == nullptr) throw std::logic_error("marker list: no user-data store");
  const QString markers = message(this, "item_type_markers");
  co_await common::runWithBulkProgress(
      this, markers, static_cast<int>(count),
      [sync, sids](common::ProgressReport report) -> QCoro::Task<> {
        // The whole deletion is one call, made before a notice goes out, so listeners hear of a
        // marker after its deletion. The steps of the bar count the notices: three markers report
        // 1 of 3, 2 of 3 and 3 of 3.
        co_await sync->deleteUserDataItems(OrvaneUserDataKind::marker, sids);
        const int total = static_cast<int>(sids.size());
        for (int i = 0; i < total; ++i) {
          notifyMarkerDeleted(sids[static_cast<std::size_t>(i)]);
          co_await report(i + 1, total);
        }
      },
      progressCountSheet(markers, static_cast<int>(count)));
  if (!self) co_return;
  // The selection is dropped before the reload, as its markers have been deleted; the next render
  // then brings the search row back.
  state_->clearSelection();
  co_await state_->reloadMarkers();
}

QCoro::Task<> UserMarkerListPage::shareSelected() { co_await shareRows(selectedVisibleRows()); }

// Hands marker items to the sharing port, for the bulk button as well as for a single row's
// action. Returns early for no rows, and with a message to the user if no share function has been
// set.
QCoro::Task<> UserMarkerListPage::shareRows(std::vector<UserDataListRow> rows) {
  if (rows.empty()) co_return;
  const auto& actions = markerListActionsPort.get();
  if (!actions.shareMarkers) {
    sayUnavailable(this, "sharing markers");
    co_return;
  }
  QPointer<UserMarkerListPage> self(this);
  std::vector<UserDataItem> items;
  UserDataStore* store = state_->services().sync ? co_await state_->services().sync->getUserDataStore() : nullptr;
  if (!self) co_return;
  for (const UserDataListRow& row : rows) {
    std::optional<UserDataItem> stored;
    // The item in the store takes precedence over the one the row carries. The row's item serves
    // for online markers, without a store and when the store has none under the sid.
    if (store != nullptr && !state_->online()) stored = readStoredItem(*store, OrvaneUserDataKind::marker, row.sid);
    items.push_back(stored ? *stored : row.item);
  }
  co_await actions.shareMarkers(this, std::move(items));
}

QCoro::Task<> UserMarkerListPage::editSelected() {
  QPointer<UserMarkerListPage> self(this);
  const std::vector<UserDataListRow> rows = selectedVisibleRows();
  if (rows.empty()) co_return;
  const auto& actions = markerListActionsPort.get();
  if (!actions.openBulkEditor) {
    sayUnavailable(this, "the bulk marker editor");
    co_return;
  }
  std::vector<std::string> sids;
  for (const UserDataListRow& row : rows) sids.push_back(row.sid);
  const bool changed = co_await actions.openBulkEditor(this, std::move(sids));
  if (!changed || !self) co_return;
  state_->clearSelection();
  co_await state_->reloadMarkers();
}

// With a position the method goes back to the map, focuses the marker and moves the camera;
// without one it shows a sheet of details. The row is taken by value, so it lives in the coroutine
// across the waits.
QCoro::Task<> UserMarkerListPage::showMarkerOnMap(UserDataListRow row) {
  QPointer<UserMarkerListPage> self(this);
  if (!row.latitude || !row.longitude) {
    // Without a position the details say what the marker holds.
    co_await common::showAdaptiveSheet(this, [self, row] {
      auto* sheet = new QWidget;
      sheet->setObjectName("markerDetails");
      auto* column = new QVBoxLayout(sheet);
      column->setContentsMargins(20, 18, 20, 14);
      column->addWidget(new DetailFieldRow(message(self, "text_name"), QString::fromStdString(row.title), sheet));
      QString tags;
      for (const std::string& tag : row.tags) tags += (tags.isEmpty() ? "" : ", ") + QString::fromStdString(tag);
      column->addWidget(new DetailFieldRow(message(self, "udl_tags"), tags, sheet));
      column->addWidget(new DetailFieldRow(message(self, "udl_attr_has_notes"), QString::fromStdString(row.description), sheet));
      column->addWidget(new DetailFieldRow("ID", QString::fromStdString(row.sid), sheet));
      return sheet;
    });
    co_return;
  }
  platform::ui::Navigator* navigator = common::appNavigatorOf(this, true);
  // Going back to the map may close this page, so the code after this line uses the row and the
  // actions of the port and not the page's members.
  if (navigator != nullptr) co_await returnToMap(*navigator, true);
  const auto& actions = markerListActionsPort.get();
  common::GeoPoint position{*row.latitude, *row.longitude};
  if (row.onlineMarker) {
    if (actions.focusOnlineMarker) {
      position = actions.focusOnlineMarker(*row.onlineMarker);
    } else {
      platform::logLine("[marker list] focusing an online marker is not available");
    }
  } else if (actions.focusMarker) {
    co_await actions.focusMarker(row.sid);
  }
  if (actions.moveCamera) {
    actions.moveCamera(position.latitude, position.longitude, 16);
  } else {
    platform::logLine("[marker list] moving the home map is not available");
  }
}

QCoro::Task<> UserMarkerListPage::runMarkerRowAction(UserDataListRow row, MarkerRowAction action) {
  switch (action) {
    case MarkerRowAction::edit: co_await editMarkerRow(std::move(row)); break;
    case MarkerRowAction::rename: co_await renameMarker(std::move(row)); break;
    case MarkerRowAction::share: co_await shareRows({std::move(row)}); break;
    case MarkerRowAction::remove: co_await deleteMarkerRow(std::move(row)); break;
  }
}

// Loads the marker's record by its sid and passes it to the editor route as JSON. A page of online
// markers or one without a sync service returns silently, as does a marker whose record cannot be
// loaded. The list reloads whenever the editor closes, since its result is not looked at.
QCoro::Task<> UserMarkerListPage::editMarkerRow(UserDataListRow row) {
  QPointer<UserMarkerListPage> self(this);
  UserDataSyncService* sync = state_->services().sync;
  if (sync == nullptr || state_->online()) co_return;
  const std::optional<MarkerRecord> record = co_await loadMarkerRecord(*sync, row.sid);
  if (!self || !record) co_return;
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr || !navigator->routeRegistry().contains(kMarkerEditorRoute)) {
    sayUnavailable(this, "the marker editor");
    co_return;
  }
  co_await navigator->pushNamed(kMarkerEditorRoute,
                                {{"sid", row.sid}, {"record", nlohmann::json(markerToJson(*record))}, {"entry", ""}});
  if (self) co_await state_->reloadMarkers();
}

// Unlike the bulk deletion this asks even for a single marker, naming it by its title.
QCoro::Task<> UserMarkerListPage::deleteMarkerRow(UserDataListRow row) {
  QPointer<UserMarkerListPage> self(this);
  UserDataSyncService* sync = state_->services().sync;
  if (sync == nullptr || state_->online()) co_return;
  const bool confirmed =
      co_await confirmDeletion(this, message(this, "hmsel_marker_named_will_delete", {{"title", row.title}}));
  if (!self || !confirmed) co_return;
  co_await deleteOwnMarker(*sync, row.sid);
  if (self) co_await state_->reloadMarkers();
}

// Asks for a new title and writes it into the stored document. The document is loaded after the
// prompt has closed, so changes made to it while the prompt was open are kept. A cancelled prompt
// or one with blanks alone ends the method with nothing written.
QCoro::Task<> UserMarkerListPage::renameMarker(UserDataListRow row, TextEntryPresenter presenter) {
  QPointer<UserMarkerListPage> self(this);
  UserDataSyncService* sync = state_->services().sync;
  if (sync == nullptr || state_->online()) co_return;
  // For an untitled marker the field starts empty, so the text shown in place of a title is not
  // saved as one by accident.
  const QString current = row.title == state_->untitledMarkerText() ? QString() : QString::fromStdString(row.title);
  const std::optional<std::string> title =
      co_await promptForText(this, message(this, "action_rename"), message(this, "text_name"), current, presenter);
  if (!self || !title) co_return;
  const std::optional<std::string> stored = co_await loadStoredMarkerJson(*sync, row.sid);
  if (!self || !stored) co_return;
  nlohmann::json document = base::parseJsonOrDiscarded(*stored);
  // Text that is not a JSON object starts over as an empty one, because setting a key on a string
  // or an array would throw. In an object just the title changes and the other keys stay.
  if (!document.is_object()) document = nlohmann::json::object();
  document["title"] = *title;
  co_await saveMarkerDocument(*sync, row.sid, std::move(document));
  if (self) co_await state_->reloadMarkers();
}

void UserMarkerListPage::openTags() {
  const auto& inputs = state_->inputs();
  const double latitude = inputs.referenceLatitude;
  const double longitude = inputs.referenceLongitude;
  std::vector<UserDataListRow> rows = state_->allRows();
  // The values go in as parameters and not as captures: a coroutine copies its parameters into its
  // frame, while captures would live in this temporary lambda and could be gone after the first
  // wait.
  platform::runDetached([](QPointer<UserMarkerListPage> from, double lat, double lng,
                           std::vector<UserDataListRow> markers) -> QCoro::Task<> {
    if (!from) co_return;
    co_await common::showAppDialog(from, [lat, lng, markers] { return new MarkerTagListPage(lat, lng, markers); },
                                   {.routeName = kMarkerTagListRoute});
  }(QPointer<UserMarkerListPage>(this), latitude, longitude, std::move(rows)));
}

// Opens this same kind of page again with the online flag set, around the same reference point and
// without a tag. The new page makes its own state, so its filters and selection do not touch those
// here.
void UserMarkerListPage::openOnlineMarkers() {
  const auto& inputs = state_->inputs();
  UserMarkerListState::Inputs online{.referenceLatitude = inputs.referenceLatitude,
                                     .referenceLongitude = inputs.referenceLongitude,
                                     .tag = std::nullopt,
                                     .online = true};
  platform::runDetached([](QPointer<UserMarkerListPage> from, UserMarkerListState::Inputs page) -> QCoro::Task<> {
    if (!from) co_return;
    co_await common::showAppDialog(from, [page] { return makeUserMarkerListPage(page); },
                                   {.routeName = kUserOnlineMarkerListRoute});
  }(QPointer<UserMarkerListPage>(this), online));
}

void UserMarkerListPage::openFilterPanel() {
  // The click has already flipped the checkable button, so its mark is set back to whether filters
  // are active before the panel opens.
  if (filterButton_ != nullptr) filterButton_->setChecked(state_->hasActiveFilters());
  platform::runDetached(showMarkerFilterPanel(this, *state_));
}

// Makes a page with the shared sync service and the real online query. The texts and the visible
// box are left unset here, which makes the constructor fill in its defaults. The units are asked
// for through a function, so a later change of the setting can be seen at the next call.
QWidget* makeUserMarkerListPage(UserMarkerListState::Inputs inputs) {
  UserMarkerListState::Services services;
  services.sync = &userDataSyncService();
  services.fetchOnlineMarkers = [](common::GeoBox box) { return common::fetchOnlineMarkersInBounds(box); };
  services.imperial = [] { return common::usesImperialUnits(); };
  return new UserMarkerListPage(std::move(inputs), std::move(services));
}

}  // namespace orvane::user_data
