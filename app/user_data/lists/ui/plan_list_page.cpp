/*
 * Shows the folder list, or the plans of one folder when inputs_.folder is set. Data takes one
 * path: reloadPlanRows reads the store into set_, refilterPlanRows applies the settings and search
 * to give visibleSet_ and visible_, and redraw and rebuildList draw them. Actions write through
 * the sync service and then reload. The coroutines check a QPointer to the page before using it
 * after a wait, and generation counters drop results that a newer run has overtaken. The widgets
 * are made on the first show, so the drawing methods return early until then.
 */
#include "user_data/lists/ui/plan_list_page.h"

#include <array>

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "base/unicode_text.h"
#include "base/date_time.h"
#include "common/format/first_weekday.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/format/length_formatters.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/result_sheet.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"
#include "user_data/lists/date_groups.h"
#include "user_data/lists/list_map_geometry.h"
#include "user_data/lists/plan_list_actions.h"
#include "user_data/lists/ui/plan_row_texts.h"
#include "user_data/lists/ui/progress_count_sheet.h"
#include "user_data/lists/ui/plan_time_header.h"
#include "user_data/lists/ports.h"
#include "user_data/lists/rows_in_batches.h"
#include "user_data/lists/user_data_change_debouncer.h"
#include "user_data/lists/user_data_row_texts.h"
#include "user_data/lists/ui/orphan_plans_dialog.h"
#include "user_data/lists/ui/orphan_plans_row.h"
#include "user_data/lists/ui/sort_reset_chip.h"
#include "user_data/lists/ui/text_entry_dialog.h"
#include "user_data/lists/ui/slide_in_appear.h"
#include "user_data/plans/core/plan_summary.h"
#include "user_data/plans/plan_export.h"
#include "user_data/plans/plan_opening.h"
#include "user_data/plans/plan_records.h"
#include "user_data/plans/plan_row_actions.h"
#include "user_data/plans/plan_shot_edits.h"
#include "user_data/store/user_data_summary_loading.h"
#include "user_data/store/user_data_writes.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

constexpr const char* kSwipeHintKey = "viviz.folderSwipeHintShown";
// Cards are made in steps to keep long lists quick to draw. With 450 rows the list holds 200
// cards, then 400, then 450.
constexpr int kCardsPerStep = 200;
constexpr int kSplitFirstPaneWidth = 420;
constexpr std::size_t kSearchHistoryLength = 10;

// Cuts white space at both ends and keeps it inside. For "  lake " the first kept position is 2
// and the last is 5, so four characters remain. Text of white space alone gives an empty string.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Empties a row of controls; a control may be the sender of the click that
// redraws the page, so it goes on the next turn of the loop.
void clearRow(QWidget* row) {
  while (QLayoutItem* item = row->layout()->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    // takeAt hands over the layout item, so it is freed here. Freeing it does not free its widget,
    // which has its own deleteLater above.
    delete item;
  }
}

// Writes #AARRGGBB, which style sheets accept, so a partly transparent colour keeps its alpha.
QString colourCss(const QColor& colour) { return colour.name(QColor::HexArgb); }

QLabel* iconLabel(const char* name, const QColor& colour, int size, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(platform::ui::materialIconPixmap(name, colour, size, parent->devicePixelRatioF()));
  icon->setAlignment(Qt::AlignCenter);
  return icon;
}

// The instant read in the device's zone, as date-time fields.
base::DateTime localFields(std::int64_t ms) {
  const base::WallClock w = defaultZonedTimeFormatter().zonedDateTime(ms).wallClock();
  // DateTime::utc only carries the wall-clock fields here; the zone has already been applied, so
  // the value is not the original instant.
  return base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond, w.microsecond);
}

}  // namespace

// Prepares only what needs no widgets. The settings are chosen by whether a folder is given, read
// from inputs_ because the parameter has already been moved from.
PlanListPage::PlanListPage(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), settings_(inputs_.folder.has_value()) {
  setObjectName(isPlanList() ? QStringLiteral("shotListPage") : QStringLiteral("planListPage"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(this).colors().background);
  setPalette(palette);
  // Changes to stored plans, from this page or elsewhere, lead to a reload. The guarded pointer
  // lets a late callback find the page gone.
  changes_ = std::make_unique<UserDataChangeDebouncer>(userDataSyncService().changes(), OrvaneUserDataKind::plan,
                                                       [self = QPointer(this)] {
                                                         if (self) platform::runDetached(self->reloadPlanRows());
                                                       });
  if (isPlanList()) {
    // Only the badge of the last opened plan depends on this value, so the cards are rebuilt
    // without filtering again.
    openedShotListener_ = openedShotSid().addListener([this] { rebuildList(); });
  }
}

PlanListPage::~PlanListPage() = default;

const std::vector<std::string>& PlanListPage::orphanSids() const {
  // Gives callers something to refer to before the first load, as the method returns a reference.
  static const std::vector<std::string> kNone;
  return set_ ? set_->orphanSids() : kNone;
}

QString PlanListPage::message(const char* key) const { return common::viewMessage(this, key); }

// Does the one-time start on the first show; later shows only reach the base class. The widgets
// must exist before updateSplit and the search field are used. The first filter run has no rows
// yet, and the load that follows brings them.
void PlanListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (started_) return;
  started_ = true;
  // The texts come from the messages above the page, which it meets once placed.
  buildChrome();
  updateSplit();
  // A search typed earlier is restored only into an empty field. Setting the text starts the
  // search delay as typing does.
  if (std::optional<std::string> search = settings_.applyStored(); search && search_->text().isEmpty()) {
    search_->setText(QString::fromStdString(*search));
  }
  changed();
  platform::runDetached(refilterPlanRows());
  // Waits for the next turn of the event loop, so loading starts after this event has been
  // handled.
  QTimer::singleShot(0, this, [this] { platform::runDetached(reloadPlanRows()); });
}

// Makes the fixed frame of the page once. Rows whose content changes, such as the header, chip,
// summary, banner and bulk bar, are made here as empty holders with a layout, and redraw fills
// them. Members used by redraw must all be set here, as it tests only title_ before going on.
void PlanListPage::buildChrome() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  // The list, and beside it the pane of the open folder while the page is split.
  auto* panes = new QHBoxLayout(this);
  panes->setContentsMargins(0, 0, 0, 0);
  panes->setSpacing(0);
  listPane_ = new QWidget(this);
  listPane_->setObjectName(QStringLiteral("planListPane"));
  panes->addWidget(listPane_, 1);
  folderPane_ = new QWidget(this);
  folderPane_->setObjectName(QStringLiteral("planFolderPane"));
  new QVBoxLayout(folderPane_);
  folderPane_->layout()->setContentsMargins(0, 0, 0, 0);
  folderPane_->hide();
  panes->addWidget(folderPane_, 1);
  auto* column = new QVBoxLayout(listPane_);
  column->setContentsMargins(0, 8, 0, 0);
  column->setSpacing(6);

  // App bar.
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(8, 0, 12, 0);
  leading_ = new QToolButton(this);
  leading_->setObjectName(QStringLiteral("planListLeading"));
  leading_->setAutoRaise(true);
  connect(leading_, &QToolButton::clicked, this, [this] {
    // While rows are selected the button ends the selection first; a second press then leaves the
    // page.
    if (!selected_.empty()) return clearPlanSelection();
    common::closeSheetOrPop(this);
  });
  bar->addWidget(leading_);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("planListTitle"));
  title_->setFont(theme.font(1.2, 600));
  subtitle_ = new QLabel(this);
  subtitle_->setObjectName(QStringLiteral("planListSubtitle"));
  subtitle_->setFont(theme.font(0.85));
  subtitle_->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(colors.dimText)));
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  bar->addLayout(titles, 1);
  selectAll_ = new QPushButton(message("text_select_all"), this);
  selectAll_->setObjectName(QStringLiteral("planListSelectAll"));
  connect(selectAll_, &QPushButton::clicked, this, [this] { selectAllVisible(); });
  bar->addWidget(selectAll_);
  sortButton_ = new QToolButton(this);
  sortButton_->setObjectName(QStringLiteral("planListSort"));
  sortButton_->setAutoRaise(true);
  sortButton_->setToolTip(message("text_sort"));
  sortButton_->setIcon(QIcon(platform::ui::materialIconPixmap("sort", colors.text, 22, devicePixelRatioF())));
  connect(sortButton_, &QToolButton::clicked, this, [this] { showSortMenu(); });
  bar->addWidget(sortButton_);
  // The button is left out of the folder list when the caller cannot create folders, and
  // toolbarAction_ then stays null.
  const bool offersNewFolder = !isPlanList() && static_cast<bool>(inputs_.callbacks.newFolder);
  if (isPlanList() || offersNewFolder) {
    toolbarAction_ = new QPushButton(message(isPlanList() ? "pe_save_plan" : "text_new_folder"), this);
    toolbarAction_->setObjectName(QStringLiteral("planListToolbarAction"));
    connect(toolbarAction_, &QPushButton::clicked, this, [this] {
      platform::runDetached(isPlanList() ? saveIntoFolder() : startNewFolder());
    });
    bar->addWidget(toolbarAction_);
  }
  column->addLayout(bar);
  if (isPlanList()) {
    planHeaderRow_ = new QWidget(this);
    planHeaderRow_->setObjectName(QStringLiteral("planListHeaderRow"));
    new QHBoxLayout(planHeaderRow_);
    planHeaderRow_->layout()->setContentsMargins(12, 0, 12, 4);
    column->addWidget(planHeaderRow_);
  }

  // Date tabs: Upcoming, Past, Recently Modified.
  auto* tabRow = new QHBoxLayout;
  tabRow->setContentsMargins(12, 0, 12, 0);
  tabRow->setSpacing(4);
  // redraw sets texts and counts by position, so this order must match tabOrder there.
  for (DateFilter tab : {DateFilter::future, DateFilter::past, DateFilter::all}) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("planListTab_%1").arg(QString::fromUtf8(memberName(tab).data())));
    button->setCheckable(true);
    button->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;border-radius:8px;padding:6px 10px;}"
                                         "QPushButton:checked{background:%2;color:%3;}")
                              .arg(colourCss(colors.border), colourCss(colors.accent), colourCss(colors.accentInk)));
    connect(button, &QPushButton::clicked, this, [this, tab] { setPlanDateFilter(tab); });
    tabRow->addWidget(button, 1);
    tabs_.push_back(button);
  }
  column->addLayout(tabRow);

  chipRow_ = new QWidget(this);
  chipRow_->setObjectName(QStringLiteral("planListSortChipRow"));
  new QHBoxLayout(chipRow_);
  chipRow_->layout()->setContentsMargins(12, 0, 12, 0);
  column->addWidget(chipRow_);
  summaryRow_ = new QWidget(this);
  summaryRow_->setObjectName(QStringLiteral("planListSummaryRow"));
  new QHBoxLayout(summaryRow_);
  summaryRow_->layout()->setContentsMargins(12, 0, 12, 0);
  column->addWidget(summaryRow_);
  orphanRow_ = new QWidget(this);
  orphanRow_->setObjectName(QStringLiteral("planListOrphanRow"));
  new QHBoxLayout(orphanRow_);
  orphanRow_->layout()->setContentsMargins(12, 0, 12, 0);
  column->addWidget(orphanRow_);

  // The list area: loading, the list, or the empty state.
  body_ = new QStackedWidget(this);
  auto* loadingView = new QLabel(this);
  loadingView->setObjectName(QStringLiteral("planListLoading"));
  loadingView->setPixmap(platform::ui::materialIconPixmap("hourglass_empty", colors.dimText, 36, devicePixelRatioF()));
  loadingView->setAlignment(Qt::AlignCenter);
  // redraw chooses the view by the order of adding: 0 is loading, 1 the list and 2 the empty
  // state.
  body_->addWidget(loadingView);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("planListScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* host = new QWidget(scroll);
  listLayout_ = new QVBoxLayout(host);
  listLayout_->setContentsMargins(8, 0, 8, 8);
  listLayout_->setSpacing(4);
  scroll->setWidget(host);
  // Cards are made as the list is scrolled towards its end.
  connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, scroll](int value) {
    // Asks for more within 40 pixels of the end, and only while some visible rows have no card.
    // The second test stops rebuilding once all of them are made.
    if (value >= scroll->verticalScrollBar()->maximum() - 40 && cards_.size() < visible_.visible.size()) {
      cardLimit_ += kCardsPerStep;
      rebuildList();
    }
  });
  body_->addWidget(scroll);
  auto* empty = new QWidget(this);
  auto* emptyColumn = new QVBoxLayout(empty);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(iconLabel(isPlanList() ? "note" : "folder", colors.dimText, 48, empty));
  emptyText_ = new QLabel(message(isPlanList() ? "udl_no_shots" : "udl_no_plans"), empty);
  emptyText_->setObjectName(QStringLiteral("planListEmpty"));
  emptyText_->setAlignment(Qt::AlignCenter);
  emptyText_->setFont(theme.font(1.15, 600));
  emptyColumn->addWidget(emptyText_);
  emptyColumn->addStretch(2);
  body_->addWidget(empty);
  column->addWidget(body_, 1);

  // Bottom: the search bar, or the selection's action bar.
  searchBar_ = new QWidget(this);
  auto* searchRow = new QHBoxLayout(searchBar_);
  searchRow->setContentsMargins(12, 4, 12, 10);
  search_ = new QLineEdit(searchBar_);
  search_->setObjectName(QStringLiteral("planListSearch"));
  search_->setClearButtonEnabled(true);
  search_->setPlaceholderText(message(isPlanList() ? "shot_search_hint" : "plan_search_hint"));
  searchDelay_ = new QTimer(this);
  searchDelay_->setSingleShot(true);
  searchDelay_->setInterval(300);
  // Each change restarts the 300 ms timer, so the filter runs once typing pauses rather than for
  // each letter.
  connect(search_, &QLineEdit::textChanged, this, [this] { searchDelay_->start(); });
  connect(searchDelay_, &QTimer::timeout, this, [this] { setPlanSearchText(search_->text().toStdString()); });
  // Earlier searches are offered as the field is typed in.
  searchHistory_ = new QStringListModel(this);
  auto* completer = new QCompleter(searchHistory_, search_);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  search_->setCompleter(completer);
  loadSearchHistory();
  searchRow->addWidget(search_, 1);
  filterButton_ = new QToolButton(searchBar_);
  filterButton_->setObjectName(QStringLiteral("planListFilter"));
  filterButton_->setAutoRaise(true);
  filterButton_->setToolTip(message("library_filter"));
  connect(filterButton_, &QToolButton::clicked, this, [this] { showFilterMenu(); });
  searchRow->addWidget(filterButton_);
  column->addWidget(searchBar_);
  bulkBar_ = new QWidget(this);
  bulkBar_->setObjectName(QStringLiteral("planListBulkBar"));
  new QHBoxLayout(bulkBar_);
  bulkBar_->layout()->setContentsMargins(12, 4, 12, 10);
  column->addWidget(bulkBar_);
}

void PlanListPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateSplit();
}

// Brings the second pane in line with the page's size and splitFolder_. It can be called at any
// time and repeats without harm: an open pane for the same folder is kept, one for another folder
// is replaced, and one no longer wanted is removed.
void PlanListPage::updateSplit() {
  // A resize can arrive before the first show, when there are no panes yet.
  if (listPane_ == nullptr) return;
  std::optional<int> firstWidth;
  const auto& splitFor = planListServicesPort.get().workspaceSplitFor;
  // Only an unembedded folder list may split, so the page placed in the pane never splits again.
  // An empty width from the service means one pane.
  if (!isPlanList() && !inputs_.embedded && splitFor) firstWidth = splitFor(width(), height(), kSplitFirstPaneWidth);
  splitActive_ = firstWidth.has_value();
  // Without an open folder the list stands alone (this desktop reports no
  // hinge or fold that would show both panes anyway).
  const bool split = splitActive_ && splitFolder_.has_value();
  if (split) {
    listPane_->setFixedWidth(*firstWidth);
  } else {
    // Undoes setFixedWidth, which had set both the minimum and the maximum; otherwise the list
    // would stay narrow after the pane closes.
    listPane_->setMinimumWidth(0);
    listPane_->setMaximumWidth(QWIDGETSIZE_MAX);
  }
  // Compares folder sids, so tapping the folder that is already open keeps its page with its
  // scroll position and selection.
  if (split && (splitPage_ == nullptr || splitPage_->inputs_.folder->sid != splitFolder_->sid)) {
    // Another folder gets a fresh page of its own.
    if (splitAppear_ != nullptr) splitAppear_->deleteLater();
    // The pane's page gets the same callbacks as this one, with the folder and the embedded flag
    // changed.
    Inputs inputs = inputs_;
    inputs.folder = splitFolder_;
    inputs.embedded = true;
    splitPage_ = new PlanListPage(std::move(inputs));
    splitAppear_ = new SlideInAppear(splitPage_, folderPane_);
    folderPane_->layout()->addWidget(splitAppear_);
  } else if (!split && splitPage_ != nullptr) {
    splitAppear_->hide();
    splitAppear_->deleteLater();
    // Both pointers are cleared at once, although the widgets go later, so that the next call does
    // not use a page that is about to be deleted.
    splitAppear_ = nullptr;
    splitPage_ = nullptr;
  }
  folderPane_->setVisible(split);
}

// Shows the present state after a change of rows, settings or selection. It does not filter;
// callers that alter what is visible also start refilterPlanRows.
void PlanListPage::changed() {
  redraw();
  ++revision_;
}

// Gathers the settings, search, time and place into one value, so a filter run works on a fixed
// picture even if the user changes something meanwhile.
PlanFilterInputs PlanListPage::filterInputs() const {
  PlanFilterInputs in;
  in.planList = isPlanList();
  if (inputs_.folder) in.folderSid = inputs_.folder->sid;
  in.dateFilter = settings_.dateFilter();
  in.priorityFilter = settings_.priorityFilter();
  in.distanceFilter = settings_.distanceFilter();
  in.sortKey = settings_.sortKey();
  in.sortDirection = settings_.sortDirection();
  // Trimmed and in lower case, so that " Lake " searches for "lake". Before the widgets exist the
  // query is empty.
  in.query = search_ != nullptr ? base::lowerCaseText(trimmed(search_->text().toStdString())) : std::string();
  in.nowMs = base::DateTime::now().millisecondsSinceEpoch();
  in.reference = listReferencePoint(inputs_.referenceLatitude, inputs_.referenceLongitude);
  // The visible filter needs an area and the numbered ones a limit in metres; with all, neither is
  // set.
  if (in.distanceFilter == DistanceFilter::visible) {
    in.area = visibleMapBox(window()->width(), window()->height());
  } else if (in.distanceFilter != DistanceFilter::all) {
    in.distanceLimitMetres = distanceChoiceMetres(in.distanceFilter);
  }
  return in;
}

// Reads the plans again and replaces set_. Several reloads may overlap, so each takes a number and
// gives up when a newer one has started: if run 2 begins while run 1 waits, run 1 stops at its
// next check and only run 2 stores rows. The same test is passed into the loading and row
// building, so long work can end early.
QCoro::Task<> PlanListPage::reloadPlanRows() {
  const int generation = ++loadGeneration_;
  QPointer<PlanListPage> self(this);
  // Tests self first, as the counter may be read only while the page is alive.
  auto stale = [self, generation] { return !self || self->loadGeneration_ != generation; };
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  if (stale()) co_return;
  std::vector<UserDataItemSummary> items =
      co_await loadUserDataItemSummaries(*store, stale, OrvaneUserDataKind::plan, QPointer<QWidget>(this));
  if (stale()) co_return;
  UserDataRowBuilder builder = userDataRowBuilderFor(*common::appMessagesOf(this), *common::appLocalizationsOf(this));
  std::vector<UserDataListRow> rows = co_await buildRowsInBatches(std::move(items), std::move(builder), stale);
  if (stale()) co_return;
  // Lets the next filter run end the loading view; before this an empty result only means that
  // nothing has been read.
  loadedOnce_ = true;
  set_ = std::make_shared<const PlanRowSet>(std::move(rows), !isPlanList());
  // Rows that are gone from the store leave the selection, so the count in the title and the bulk
  // actions do not refer to them.
  std::erase_if(selected_, [this](const std::string& sid) { return set_->find(sid) == nullptr; });
  // Closes the pane when its folder has been deleted.
  if (splitFolder_ && set_->find(splitFolder_->sid) == nullptr) {
    splitFolder_.reset();
    updateSplit();
  }
  // Shows the trimmed selection and new set_ at once; the cards still come from the old filter
  // result until the next line has finished.
  changed();
  co_await refilterPlanRows();
  if (!self) co_return;
  showFolderSwipeHintOnce();
}

// Filters the latest rows and puts the result on screen. Like a reload it is numbered, so of
// several quick changes only the last one is shown. It has its own counter, because a new filter
// choice must not stop a load in progress.
QCoro::Task<> PlanListPage::refilterPlanRows() {
  const int generation = ++filterGeneration_;
  QPointer<PlanListPage> self(this);
  // Before the first load an empty set stands in, so the filter has something to work on. The
  // local shared pointer keeps the rows alive through the waits, even if a reload replaces set_.
  std::shared_ptr<const PlanRowSet> set = set_ ? set_ : std::make_shared<const PlanRowSet>(std::vector<UserDataListRow>{}, false);
  std::optional<PlanFilterResult> result = co_await filterPlanRowsInSlices(
      set, filterInputs(), [self, generation] { return !self || self->filterGeneration_ != generation; });
  if (!self || filterGeneration_ != generation || !result) co_return;
  // Replaced together, because visible_ holds pointers to rows of this set. While a newer set_
  // waits to be filtered, visibleSet_ keeps the shown rows alive.
  visibleSet_ = std::move(set);
  visible_ = std::move(*result);
  if (loadedOnce_) loading_ = false;
  // A new result starts again with the first 200 cards, however far the old list had been
  // scrolled.
  cardLimit_ = kCardsPerStep;
  changed();
}

// Shows the hint about swiping folders once, and remembers that in the preferences. An empty list
// leaves swipeHintChecked_ unset, so the hint can still come when a later load brings the first
// folder.
void PlanListPage::showFolderSwipeHintOnce() {
  if (isPlanList() || swipeHintChecked_ || !set_ || set_->rows().empty()) return;
  swipeHintChecked_ = true;
  platform::Preferences& prefs = platform::Preferences::instance();
  if (prefs.getBool(kSwipeHintKey).value_or(false)) return;
  prefs.setBool(kSwipeHintKey, true);
  common::showSnackMessage(this, message("plan_folder_swipe_hint"));
}

// Sets each part of the page from the current fields, then rebuilds the cards. It keeps no record
// of what was drawn before, so it may be called after any change. The variable rows are emptied
// and filled again each time.
void PlanListPage::redraw() {
  if (title_ == nullptr) return;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  const bool selecting = !selected_.empty();
  // An embedded page has nothing to go back to, so the button appears there only to end a
  // selection.
  leading_->setVisible(selecting || !inputs_.embedded);
  leading_->setIcon(QIcon(platform::ui::materialIconPixmap(selecting ? "close" : "arrow_back", colors.text, 22,
                                                           devicePixelRatioF())));
  if (selecting) {
    title_->setText(common::viewMessage(this, "text_count_selected",
                                        {{"count", static_cast<std::int64_t>(selected_.size())}}));
  } else {
    title_->setText(isPlanList() ? QString::fromStdString(inputs_.folder->title) : message("user_data_plans_menu"));
  }
  subtitle_->setVisible(!selecting && !loading_);
  if (!selecting && !loading_) {
    if (isPlanList()) {
      subtitle_->setText(common::viewMessage(this, "shot_list_title",
                                             {{"count", static_cast<std::int64_t>(visible_.visible.size())}}));
    } else {
      std::int64_t folders = 0;
      // Plans without a folder are added to those of the shown folders: 2 such plans and folders
      // with 3 and 4 give 9 plans in 2 folders. The autosave row does not count as a folder, but
      // its plans are added.
      std::int64_t plans = static_cast<std::int64_t>(orphanSids().size());
      for (const UserDataListRow* row : visible_.visible) {
        if (row->sid != kSessionAutosaveSid) ++folders;
        plans += static_cast<std::int64_t>(visibleSet_->childrenOf(row->sid).size());
      }
      subtitle_->setText(
          common::viewMessage(this, "library_folders_plans_count", {{"folders", folders}, {"plans", plans}}));
    }
  }
  selectAll_->setVisible(selecting);
  selectAll_->setEnabled(!visible_.visible.empty());
  sortButton_->setVisible(!selecting);
  if (toolbarAction_ != nullptr) toolbarAction_->setVisible(!selecting);

  const std::array<DateFilter, 3> tabOrder{DateFilter::future, DateFilter::past, DateFilter::all};
  const std::array<int, 3> counts{visible_.futureCount, visible_.pastCount, visible_.allCount};
  const std::array<const char*, 3> labels{"library_tab_upcoming", "library_tab_past", "library_tab_modified"};
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    QString label = message(labels[i]);
    // Until rows are loaded the counts would be zeros, so only the names are shown.
    if (!loading_) label += QStringLiteral(" %1").arg(counts[i]);
    tabs_[i]->setText(label);
    tabs_[i]->setChecked(settings_.dateFilter() == tabOrder[i]);
  }

  // A plan list's folder card with its time, once the rows are there.
  if (planHeaderRow_ != nullptr) {
    clearRow(planHeaderRow_);
    planHeaderRow_->setVisible(!loading_ && !selecting);
    if (!loading_ && !selecting) {
      // Prefers the row just loaded, since the folder given to the page may have changed since it
      // was opened. Before the first load the given one is used.
      const UserDataListRow* stored = set_ ? set_->find(inputs_.folder->sid) : nullptr;
      const UserDataListRow& folder = stored != nullptr ? *stored : *inputs_.folder;
      const PlanTimeHeaderPlan plan{
          .latitude = folder.latitude,
          .longitude = folder.longitude,
          .timeMs = folder.planTime,
          .shotCount = set_ ? static_cast<int>(set_->childrenOf(folder.sid).size()) : 0};
      // A folder without a plan time is treated as past.
      const PlanTimeStatus status =
          folder.planTime ? planTimeStatus(*folder.planTime, base::DateTime::now().millisecondsSinceEpoch())
                          : PlanTimeStatus::past;
      planHeaderRow_->layout()->addWidget(
          new PlanTimeHeader(this, plan, QString::fromStdString(folder.title), status, planHeaderRow_));
    }
  }

  // The sort chip, only while a sort is chosen.
  clearRow(chipRow_);
  chipRow_->setVisible(settings_.sortChosen());
  if (settings_.sortChosen()) {
    auto* chip = new SortResetChip(planSortChoiceLabel(settings_.sortKey(), settings_.sortDirection()),
                                   [this] { clearPlanSort(); }, message("action_clear"), chipRow_);
    chip->setObjectName(QStringLiteral("planListSortChip"));
    static_cast<QHBoxLayout*>(chipRow_->layout())->addWidget(chip);
    static_cast<QHBoxLayout*>(chipRow_->layout())->addStretch(1);
  }

  // The filter summary, only while a search, distance or priority narrows the level.
  clearRow(summaryRow_);
  const bool narrowing = !trimmed(search_->text().toStdString()).empty() ||
                         settings_.distanceFilter() != DistanceFilter::all ||
                         settings_.priorityFilter() != PriorityFilter::all;
  // A filter that hides nothing gets no summary. With a search that leaves 3 of 12 rows it
  // appears; with 12 of 12 it does not.
  const bool showSummary = narrowing && static_cast<int>(visible_.visible.size()) != visible_.levelTotal;
  summaryRow_->setVisible(showSummary);
  if (showSummary) {
    auto* summary = new QPushButton(
        common::viewMessage(this, "udl_showing_of",
                            {{"shown", static_cast<std::int64_t>(visible_.visible.size())},
                             {"total", std::int64_t{visible_.levelTotal}},
                             {"noun", common::viewMessage(this, isPlanList() ? "item_type_shots" : "item_type_plans")
                                          .toStdString()}}) +
            QStringLiteral("  ·  ") + message("action_clear"),
        summaryRow_);
    summary->setObjectName(QStringLiteral("planListSummary"));
    summary->setFlat(true);
    // The whole line is the clear button, so a click on it drops the filters.
    connect(summary, &QPushButton::clicked, this, [this] { clearPlanFilters(); });
    static_cast<QHBoxLayout*>(summaryRow_->layout())->addWidget(summary);
    static_cast<QHBoxLayout*>(summaryRow_->layout())->addStretch(1);
  }

  // The orphan banner.
  clearRow(orphanRow_);
  const bool showOrphans = !loading_ && !selecting && !orphanSids().empty();
  orphanRow_->setVisible(showOrphans);
  if (showOrphans) {
    auto* banner = new OrphanPlansRow(this, static_cast<int>(orphanSids().size()),
                                      [this] { platform::runDetached(recoverOrphanPlans()); }, orphanRow_);
    banner->setObjectName(QStringLiteral("planListOrphans"));
    orphanRow_->layout()->addWidget(banner);
  }

  filterButton_->setIcon(QIcon(platform::ui::materialIconPixmap(
      "filter_list",
      settings_.distanceFilter() != DistanceFilter::all || settings_.priorityFilter() != PriorityFilter::all
          ? colors.accent
          : colors.text,
      22, devicePixelRatioF())));
  searchBar_->setVisible(!selecting);
  bulkBar_->setVisible(selecting);
  if (selecting) {
    clearRow(bulkBar_);
    const std::vector<const UserDataListRow*> chosen = selectedVisibleRows();
    // Share and Rename work on exactly one row. It is copied, because the buttons may be clicked
    // after a reload has replaced the rows.
    const std::optional<UserDataListRow> single =
        chosen.size() == 1 ? std::optional<UserDataListRow>(*chosen.front()) : std::nullopt;
    auto add = [this](const char* name, const char* icon, const char* key, bool enabled, bool destructive,
                      std::function<void()> run) {
      const platform::ui::ThemeColors& c = platform::ui::Theme::of(this).colors();
      auto* button = new QPushButton(message(key), bulkBar_);
      button->setObjectName(QString::fromUtf8(name));
      button->setIcon(QIcon(platform::ui::materialIconPixmap(icon, destructive ? c.statusBad : c.text, 20,
                                                             devicePixelRatioF())));
      button->setEnabled(enabled);
      if (destructive) button->setStyleSheet(QStringLiteral("color:%1;").arg(colourCss(c.statusBad)));
      connect(button, &QPushButton::clicked, this, std::move(run));
      bulkBar_->layout()->addWidget(button);
    };
    add("planBulkShare", "share", "label_ar_share", single.has_value(), false, [this, single] {
      // The selection is ended before the action starts; the copied row carries all that the
      // action needs.
      clearPlanSelection();
      platform::runDetached(runPlanRowAction(PlanRowAction::share, *single));
    });
    add("planBulkRename", "drive_file_rename_outline", "action_rename", single.has_value(), false, [this, single] {
      clearPlanSelection();
      platform::runDetached(runPlanRowAction(PlanRowAction::rename, *single));
    });
    if (isPlanList()) {
      add("planBulkPriority", "star", "plan_priority", !chosen.empty(), false,
          [this] { platform::runDetached(setPriorityOfSelected()); });
    }
    add("planBulkDelete", "delete", "action_delete", true, true,
        [this] { platform::runDetached(deleteSelectedRows()); });
  }

  // Matches the order in which buildChrome added the views. Loading wins over empty, so the empty
  // text does not flash up before the rows arrive.
  body_->setCurrentIndex(loading_ ? 0 : (visible_.visible.empty() ? 2 : 1));
  rebuildList();
}

// Makes the cards again from visible_, up to cardLimit_. All of them are replaced, as a card does
// not change after it is built. Must run while visible_ and visibleSet_ belong together, which
// refilterPlanRows sees to.
void PlanListPage::rebuildList() {
  if (listLayout_ == nullptr) return;
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    // Hidden at once: a card may be the sender of the tap that rebuilds the list.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  cards_.clear();
  if (loading_ || visible_.visible.empty()) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  PlanRowTextContext texts;
  texts.set = visibleSet_.get();
  texts.filter = filterInputs();
  texts.groupingActive = settings_.groupingActive(search_->text().toStdString());
  texts.format = common::viewFormatContext(this);
  // Held for the length of this method, since texts.messages keeps only a bare pointer to it.
  const std::shared_ptr<const common::AppLocalizations> viviz = common::appMessagesOf(this);
  texts.messages = viviz.get();
  QWidget* host = listLayout_->parentWidget();
  const bool selecting = !selected_.empty();
  const std::string opened = isPlanList() ? openedShotSid().value() : std::string();

  // The date sections while grouping; one plain section otherwise.
  std::vector<DateSection<const UserDataListRow*>> sections;
  if (texts.groupingActive) {
    const std::shared_ptr<const common::AppLocalizations> cards = common::appLocalizationsOf(this);
    const int firstWeekday = common::firstWeekdayIndex(texts.format);
    const bool recent = settings_.dateFilter() == DateFilter::all;
    // Chooses how days are gathered: the modified tab uses recent in both lists, a plan list
    // otherwise goes by day, and the folder list takes upcoming or past after its tab.
    const DateGroupMode mode = recent ? DateGroupMode::recent
                               : isPlanList() ? DateGroupMode::day
                               : settings_.dateFilter() == DateFilter::future ? DateGroupMode::upcoming
                                                                              : DateGroupMode::past;
    std::function<std::optional<DateGroup>(const UserDataListRow* const&)> groupOf =
        [&](const UserDataListRow* const& row) -> std::optional<DateGroup> {
      if (recent) {
        // Modification times are compared in the device's zone, as they tell when the user worked
        // and not when a shot takes place.
        const std::int64_t modified = latestModifiedOf(*row, *texts.set, isPlanList());
        return dateGroupOf(*cards, texts.format, localFields(modified), localFields(texts.filter.nowMs), mode,
                           firstWeekday);
      }
      const auto shot = rowShotTime(*row, *texts.set, texts.filter);
      // A row without a shot time has no date group.
      if (!shot) return std::nullopt;
      const ZonedTimeFormatter zone = rowZone(*shot->holder);
      // Both the shot and the present moment are read in the row's own zone. At 23:30 UTC on 1
      // May, a shot at 00:30 UTC lies on the next day, but in a zone two hours ahead the two are
      // 01:30 and 02:30 on 2 May, so the shot is today.
      auto fields = [&](std::int64_t ms) {
        const base::WallClock w = zone.zonedDateTime(ms).wallClock();
        return base::DateTime::utc(w.year, w.month, w.day, w.hour, w.minute, w.second, w.millisecond, w.microsecond);
      };
      return dateGroupOf(*cards, texts.format, fields(shot->timeMs), fields(texts.filter.nowMs), mode, firstWeekday);
    };
    sections = groupByDate(visible_.visible, groupOf);
  } else {
    // Without grouping, a single section with no label keeps the filter's order.
    sections.push_back({std::nullopt, std::nullopt, visible_.visible});
  }

  const int badgeWidth = dateBadgeWidth(this);
  std::size_t made = 0;
  bool firstSection = true;
  for (const auto& section : sections) {
    // Tested before the heading too, so that no heading is left at the end without cards under it.
    if (made >= cardLimit_) break;
    if (section.label) {
      auto* header = new QLabel(QString::fromStdString(*section.label) +
                                    (section.countText ? QStringLiteral("  ") + QString::fromStdString(*section.countText)
                                                       : QString()),
                                host);
      header->setObjectName(QStringLiteral("planListSectionHeader"));
      header->setFont(theme.font(0.85, 600));
      // The first section sits closer to the top; later ones get a wider gap before them.
      header->setContentsMargins(8, firstSection ? 4 : 12, 8, 2);
      listLayout_->addWidget(header);
    } else {
      listLayout_->addSpacing(firstSection ? 8 : 16);
    }
    firstSection = false;
    for (const UserDataListRow* row : section.items) {
      if (made >= cardLimit_) break;
      // Counts cards only; headings do not use up the limit.
      ++made;
      PlanListCard::Inputs card;
      card.sid = row->sid;
      card.title = row->title;
      card.priority = row->priority;
      card.planCount = row->sid == kSessionAutosaveSid || isPlanList()
                           ? 0
                           : static_cast<int>(texts.set->childrenOf(row->sid).size());
      card.isPlanList = isPlanList();
      card.selectionMode = selecting;
      // The folder open in the pane is marked in the same way as a selected row.
      card.highlighted = selected_.contains(row->sid) || (splitActive_ && splitFolder_ && splitFolder_->sid == row->sid);
      card.isLastOpened = isPlanList() && !opened.empty() && opened == row->sid;
      card.subtitleLines = planRowSubtitleLines(*row, texts);
      card.timeText = planRowTimeText(*row, texts);
      card.dateBadge = rowDateBadge(*row, texts);
      // One width for all badges, worked out once above.
      if (card.dateBadge) card.leadingWidth = badgeWidth;
      // The callbacks keep their own copy, because the row in the set may be gone by the time the
      // user taps.
      const UserDataListRow copy = *row;
      card.onAction = [this, copy](PlanRowAction action) { platform::runDetached(runPlanRowAction(action, copy)); };
      // The autosave row gets no callback for opening its plans, in line with its missing count.
      if (!isPlanList() && row->sid != kSessionAutosaveSid) {
        card.onOpenPlans = [this, copy] {
          if (selected_.empty()) openFolderOfRow(copy);
        };
      }
      card.onToggleSelected = [this, sid = row->sid] { toggleRowSelection(sid); };
      card.onOpen = [this, copy] { platform::runDetached(runPlanRowAction(PlanRowAction::open, copy)); };
      auto* view = new PlanListCard(this, std::move(card), host);
      listLayout_->addWidget(view);
      cards_.push_back(view);
    }
  }
  // Takes up the free height, so that a short list stays at the top.
  listLayout_->addStretch(1);
}

// Filters, sort and search.

void PlanListPage::setPlanDateFilter(DateFilter tab) {
  // The setting is stored first, since both steps after it read it. The controls change at once,
  // while the cards keep the old result until the filter has finished; the other filter and sort
  // setters do the same.
  settings_.setDateFilter(tab);
  changed();
  platform::runDetached(refilterPlanRows());
}

void PlanListPage::setPlanSort(PlanSort key, SortDirection direction) {
  settings_.setSort(key, direction);
  changed();
  platform::runDetached(refilterPlanRows());
}

void PlanListPage::clearPlanSort() {
  settings_.clearSort();
  changed();
  platform::runDetached(refilterPlanRows());
}

void PlanListPage::setPlanPriorityFilter(PriorityFilter filter) {
  settings_.setPriorityFilter(filter);
  changed();
  platform::runDetached(refilterPlanRows());
}

void PlanListPage::setPlanDistanceFilter(DistanceFilter filter) {
  settings_.setDistanceFilter(filter);
  changed();
  platform::runDetached(refilterPlanRows());
}

// Runs when typing has paused. The search is saved as typed, while the history gets the trimmed
// text. No redraw is needed here, as the filter run ends with one.
void PlanListPage::setPlanSearchText(const std::string& text) {
  settings_.saveSearchText(text);
  rememberSearch(trimmed(text));
  platform::runDetached(refilterPlanRows());
}

// Empties the search and the filter settings in one step and filters once.
void PlanListPage::clearPlanFilters() {
  {
    // Keeps textChanged from starting the search delay, and ends with this block so that later
    // typing is heard again.
    const QSignalBlocker quiet(search_);
    search_->clear();
  }
  // A delay still running from earlier typing would otherwise filter a second time.
  searchDelay_->stop();
  settings_.clearFilters();
  changed();
  platform::runDetached(refilterPlanRows());
}

void PlanListPage::loadSearchHistory() {
  QStringList entries;
  for (const std::string& entry :
       platform::Preferences::instance().getStringList(settings_.searchHistoryKey()).value_or(std::vector<std::string>{})) {
    entries << QString::fromStdString(entry);
  }
  searchHistory_->setStringList(entries);
}

// Puts the text at the front of the stored history and removes its older entry. With "a", "b", "c"
// stored, searching for "b" gives "b", "a", "c". Case matters for this comparison, so "Lake" and
// "lake" are two entries.
void PlanListPage::rememberSearch(const std::string& text) {
  if (text.empty()) return;
  std::vector<std::string> entries{text};
  for (const std::string& entry :
       platform::Preferences::instance().getStringList(settings_.searchHistoryKey()).value_or(std::vector<std::string>{})) {
    // The new text already takes one of the 10 places, so at most nine older entries are kept.
    if (entry != text && entries.size() < kSearchHistoryLength) entries.push_back(entry);
  }
  platform::Preferences::instance().setStringList(settings_.searchHistoryKey(), entries);
  // Reads the list back into the completer, so the new entry is offered right away.
  loadSearchHistory();
}

// The arrow tells the direction, so one text serves both; the last case covers priority.
QString PlanListPage::planSortChoiceLabel(PlanSort key, SortDirection direction) const {
  const char* labelKey = key == PlanSort::name       ? "text_name"
                         : key == PlanSort::distance ? "text_distance"
                         : key == PlanSort::modified ? "udl_sort_modified"
                         : key == PlanSort::time     ? "udl_sort_shot_time"
                                                     : "plan_priority";
  return message(labelKey) + (direction == SortDirection::ascending ? QStringLiteral(" ↑") : QStringLiteral(" ↓"));
}

// The menu is rebuilt for each opening, so its marks follow the current settings.
void PlanListPage::showSortMenu() {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("planListSortMenu"));
  for (const auto& [key, direction] :
       sortChoices(std::vector<PlanSort>{PlanSort::time, PlanSort::name, PlanSort::distance, PlanSort::priority})) {
    QAction* action = menu.addAction(planSortChoiceLabel(key, direction));
    action->setCheckable(true);
    // Nothing is ticked while the default order is in use, even though the settings still report a
    // key and direction.
    action->setChecked(settings_.sortChosen() && settings_.sortKey() == key && settings_.sortDirection() == direction);
    connect(action, &QAction::triggered, this, [this, key = key, direction = direction] { setPlanSort(key, direction); });
  }
  // exec waits until the menu closes, so the menu can live on the stack.
  menu.exec(sortButton_->mapToGlobal(QPoint(0, sortButton_->height())));
}

// The first two choices have no number and return early; the rest show their value with the user's
// unit.
QString PlanListPage::distanceFilterLabel(DistanceFilter filter) const {
  if (filter == DistanceFilter::visible) return message("udl_visible");
  if (filter == DistanceFilter::all) return message("align_types_all");
  return QStringLiteral("%1 %2").arg(distanceFilterValue(filter)).arg(
      common::usesImperialUnits() ? QStringLiteral("mi") : QStringLiteral("km"));
}

QString PlanListPage::priorityFilterLabel(PriorityFilter filter) const {
  switch (filter) {
    case PriorityFilter::all: return message("align_types_all");
    case PriorityFilter::top: return QStringLiteral("★★★");
    // Two stars or more; the case for ranked asks for at least one.
    case PriorityFilter::important:
      return common::viewMessage(this, "plan_priority_at_least", {{"stars", std::string("★★")}});
    case PriorityFilter::ranked:
      return common::viewMessage(this, "plan_priority_at_least", {{"stars", std::string("★")}});
    case PriorityFilter::none: return message("plan_priority_none");
  }
  return {};
}

void PlanListPage::showFilterMenu() {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("planListFilterMenu"));
  menu.setTitle(message("library_filter"));
  // Distance is offered for folders only; a plan list has just the priority choices.
  if (!isPlanList()) {
    QMenu* distance = menu.addMenu(message("text_distance") + QStringLiteral(": ") +
                                   distanceFilterLabel(settings_.distanceFilter()));
    for (DistanceFilter filter : kDistanceFilters) {
      QAction* action = distance->addAction(distanceFilterLabel(filter));
      action->setCheckable(true);
      action->setChecked(settings_.distanceFilter() == filter);
      connect(action, &QAction::triggered, this, [this, filter] { setPlanDistanceFilter(filter); });
    }
  }
  QMenu* priority =
      menu.addMenu(message("plan_priority") + QStringLiteral(": ") + priorityFilterLabel(settings_.priorityFilter()));
  for (PriorityFilter filter : {PriorityFilter::all, PriorityFilter::top, PriorityFilter::important,
                                PriorityFilter::ranked, PriorityFilter::none}) {
    QAction* action = priority->addAction(priorityFilterLabel(filter));
    action->setCheckable(true);
    action->setChecked(settings_.priorityFilter() == filter);
    connect(action, &QAction::triggered, this, [this, filter] { setPlanPriorityFilter(filter); });
  }
  // The button is at the bottom of the page, so the menu is moved up by its own height and ends at
  // the button's top edge.
  menu.exec(filterButton_->mapToGlobal(QPoint(0, -menu.sizeHint().height())));
}

// Selection.

void PlanListPage::toggleRowSelection(const std::string& sid) {
  // erase returns 0 when the sid was not there, in which case it is added. The first sid starts
  // selection mode and removing the last one ends it.
  if (!selected_.erase(sid)) selected_.insert(sid);
  changed();
}

void PlanListPage::selectAllVisible() {
  // Starts afresh, so rows selected earlier but hidden by the filter now are dropped.
  selected_.clear();
  for (const UserDataListRow* row : visible_.visible) selected_.insert(row->sid);
  changed();
}

void PlanListPage::clearPlanSelection() {
  selected_.clear();
  changed();
}

// Gives the selected rows in the order shown and leaves out those the filter hides, so bulk
// actions touch only what the user can see. The pointers hold only until the next filter result,
// so callers copy what they need before they wait.
std::vector<const UserDataListRow*> PlanListPage::selectedVisibleRows() const {
  std::vector<const UserDataListRow*> rows;
  for (const UserDataListRow* row : visible_.visible) {
    if (selected_.contains(row->sid)) rows.push_back(row);
  }
  return rows;
}

// Actions.

QCoro::Task<UserDataItem> PlanListPage::freshItemOfRow(UserDataListRow row) {
  // Reads the stored version, as the row may be older than the last change. If the plan is no
  // longer stored, the copy in the row is used. The row comes by value and the page is not touched
  // after the wait, so no check for the page is needed.
  UserDataStore* store = co_await userDataSyncService().getUserDataStore();
  if (std::optional<UserDataItem> stored = loadPlanRow(*store, row.sid)) co_return std::as_const(*stored);
  co_return std::as_const(row.item);
}

// Goes back to the map and then opens the plan there.
QCoro::Task<> PlanListPage::openRowOnMap(UserDataListRow row) {
  QPointer<PlanListPage> self(this);
  UserDataItem item = co_await freshItemOfRow(row);
  if (!self) co_return;
  // Returning to the map can close this page, so the navigator, callback and shell are taken
  // beforehand and no member is read after that wait.
  platform::ui::Navigator* navigator = common::appNavigatorOf(this);
  auto open = inputs_.callbacks.open;
  const QWidget* shell = navigator != nullptr ? navigator->parentWidget() : nullptr;
  if (navigator != nullptr) co_await returnToMap(*navigator, isPlanList());
  if (!open) {
    platform::logLine("[plans] opening a plan on the map is not available");
    co_return;
  }
  co_await open(shell, std::move(item));
}

// Runs one action for one row, which comes by value because the list may be rebuilt during the
// waits. Cases that change stored data leave the switch with break and reach the reload at the
// end; the others, and cancelled ones, return at once.
QCoro::Task<> PlanListPage::runPlanRowAction(PlanRowAction action, UserDataListRow row) {
  QPointer<PlanListPage> self(this);
  UserDataSyncService& service = userDataSyncService();
  switch (action) {
    case PlanRowAction::open: co_await openRowOnMap(std::move(row)); co_return;
    case PlanRowAction::share: {
      UserDataItem item = co_await freshItemOfRow(row);
      if (!self) co_return;
      co_await exportPlanDocument(this, std::move(item));
      co_return;
    }
    case PlanRowAction::showPlans: openFolderOfRow(row); co_return;
    case PlanRowAction::rename: {
      const std::optional<std::string> name = co_await promptForText(
          this, message(isPlanList() ? "shot_rename_title" : "plan_bar_rename"),
          message(isPlanList() ? "shot_rename_hint" : "plan_bar_name_hint"), QString::fromStdString(row.title));
      // A cancelled dialog gives no name, and then nothing is written.
      if (!self || !name) co_return;
      co_await renamePlanShot(service, row.sid, *name);
      break;
    }
    case PlanRowAction::overwrite: {
      // Only plans can be overwritten, and only when the page was given a way to do it.
      if (!isPlanList() || !inputs_.callbacks.overwrite) co_return;
      UserDataItem item = co_await freshItemOfRow(row);
      if (!self) co_return;
      co_await inputs_.callbacks.overwrite(this, std::move(item));
      break;
    }
    case PlanRowAction::reminder: {
      PlanSummary plan;
      plan.item = row.item;
      // The position is used only as a whole: a row with a latitude but no longitude passes
      // neither.
      if (row.latitude && row.longitude) {
        plan.item.lat = row.latitude;
        plan.item.lng = row.longitude;
      } else {
        plan.item.lat.reset();
        plan.item.lng.reset();
      }
      plan.title = row.title;
      // Without a planned time, the last modification stands in for it.
      plan.planTimeMs = row.planTime ? *row.planTime : row.modifiedAt;
      co_await remindPlan(this, std::move(plan));
      co_return;
    }
    case PlanRowAction::priority: {
      const auto& pick = planListServicesPort.get().pickPlanPriority;
      if (!pick) {
        platform::logLine("[plans] the priority picker is not available");
        co_return;
      }
      const std::optional<int> value = co_await pick(this, row.priority);
      // Choosing the priority the row already has causes no write and no reload.
      if (!self || !value || *value == row.priority) co_return;
      co_await setPlanShotPriority(service, row.sid, *value);
      break;
    }
    case PlanRowAction::remove: {
      const QString question =
          isPlanList()
              ? common::viewMessage(this, "shot_delete_confirm", {{"title", row.title}})
              : common::viewMessage(this, "plan_delete_confirm",
                                    {{"title", row.title},
                                     {"count", static_cast<std::int64_t>(
                                                   visibleSet_ ? visibleSet_->childrenOf(row.sid).size() : 0)}});
      const bool confirmed =
          co_await common::askQuestion(this, "planDeleteQuestion", QString(), question, message("action_delete"));
      if (!self || !confirmed) co_return;
      if (isPlanList()) {
        co_await deletePlanShot(service, row.sid);
      } else {
        // Deletes the folder together with its plans; the empty last argument means that no
        // progress is reported.
        co_await deleteFoldersWithPlans(service, {row.sid}, {});
      }
      break;
    }
    case PlanRowAction::details: showPlanRowDetails(row); co_return;
  }
  // Shows the result of the write. The page may have closed during it, in which case there is
  // nothing to refresh.
  if (self) co_await self->reloadPlanRows();
}

// Collects a line for each field that has a value, then shows them in a sheet. The sid is added
// without a test, so the sheet is not empty even for a bare plan.
void PlanListPage::showPlanRowDetails(const UserDataListRow& row) {
  const common::FormatContext format = common::viewFormatContext(this);
  std::vector<std::pair<QString, QString>> lines;
  if (row.planTime) {
    lines.emplace_back(message("text_time"),
                       QString::fromStdString(rowZone(row).formatPlanDateTimeWithZone(*row.planTime, format, true)));
  }
  if (row.latitude && row.longitude) {
    // Six decimals of a degree, about 0.1 metre in latitude.
    lines.emplace_back(message("text_location"),
                       QStringLiteral("%1, %2").arg(*row.latitude, 0, 'f', 6).arg(*row.longitude, 0, 'f', 6));
  }
  if (!row.tags.empty()) {
    QStringList tags;
    for (const std::string& tag : row.tags) tags << QString::fromStdString(tag);
    lines.emplace_back(message("udl_tags"), tags.join(QStringLiteral(", ")));
  }
  if (!row.description.empty()) lines.emplace_back(message("me_card_notes"), QString::fromStdString(row.description));
  lines.emplace_back(message("udl_detail_sid"), QString::fromStdString(row.sid));
  QPointer<const QWidget> context(this);
  const QString title = QString::fromStdString(row.title);
  // The data is passed as parameters and not captured: a coroutine keeps its parameters in its own
  // frame, while captures would go with this temporary lambda at the first wait.
  platform::runDetached([](QPointer<const QWidget> from, QString heading,
                           std::vector<std::pair<QString, QString>> fields) -> QCoro::Task<> {
    if (!from) co_return;
    co_await common::showAdaptiveSheet(from, [from, heading, fields] {
      auto* sheet = new QWidget;
      sheet->setObjectName(QStringLiteral("planRowDetails"));
      auto* column = new QVBoxLayout(sheet);
      column->setContentsMargins(16, 16, 16, 24);
      auto* titleLabel = new QLabel(heading, sheet);
      titleLabel->setFont(listTitleStyle(from));
      titleLabel->setWordWrap(true);
      column->addWidget(titleLabel);
      column->addSpacing(12);
      for (const auto& [label, value] : fields) {
        // The bold tag makes the label read its text as HTML, so names and notes are escaped to
        // show characters such as < as typed.
        auto* line = new QLabel(QStringLiteral("<b>%1</b>  %2").arg(label.toHtmlEscaped(), value.toHtmlEscaped()),
                                sheet);
        line->setObjectName(QStringLiteral("planRowDetailLine"));
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(line);
      }
      return sheet;
    });
  }(context, title, std::move(lines)));
}

// Deletes the selected rows that are visible. The sids are copied before the first wait, so what
// was confirmed is what gets deleted, even if the list changes meanwhile.
QCoro::Task<> PlanListPage::deleteSelectedRows() {
  QPointer<PlanListPage> self(this);
  std::vector<std::string> sids;
  for (const UserDataListRow* row : selectedVisibleRows()) sids.push_back(row->sid);
  if (sids.empty()) co_return;
  const QString kind = message(isPlanList() ? "item_type_shots" : "item_type_plans");
  // One or two rows are deleted without a question; from three on the user is asked first.
  if (sids.size() >= 3) {
    const QString question = common::viewMessage(
        this, "bulk_delete_warning",
        {{"count", static_cast<std::int64_t>(sids.size())}, {"kind", kind.toStdString()}});
    const bool confirmed =
        co_await common::askQuestion(this, "planBulkDeleteQuestion", QString(), question, message("action_delete"));
    if (!self || !confirmed) co_return;
  }
  const int count = static_cast<int>(sids.size());
  UserDataSyncService& service = userDataSyncService();
  const bool planList = isPlanList();
  co_await common::runWithBulkProgress(
      this, kind, count,
      [&service, planList, sids](common::ProgressReport report) -> QCoro::Task<> {
        // planList was read before the waits, so the job itself does not need the page.
        if (planList) {
          co_await deletePlansInFolder(service, sids, std::move(report));
        } else {
          co_await deleteFoldersWithPlans(service, sids, std::move(report));
        }
      },
      progressCountSheet(kind, count));
  if (!self) co_return;
  clearPlanSelection();
  co_await reloadPlanRows();
}

// Gives all selected rows one priority. Sids and priorities are copied first, as the row pointers
// may not last through the picker.
QCoro::Task<> PlanListPage::setPriorityOfSelected() {
  QPointer<PlanListPage> self(this);
  std::vector<std::pair<std::string, int>> chosen;
  for (const UserDataListRow* row : selectedVisibleRows()) chosen.emplace_back(row->sid, row->priority);
  if (chosen.empty()) co_return;
  // The picker starts at the shared priority, or at 0 when the rows differ: 2, 2 starts at 2, and
  // 2, 2, 3 at 0.
  int current = chosen.front().second;
  for (const auto& entry : chosen) {
    if (entry.second != current) current = 0;
  }
  const auto& pick = planListServicesPort.get().pickPlanPriority;
  if (!pick) {
    platform::logLine("[plans] the priority picker is not available");
    co_return;
  }
  const std::optional<int> value = co_await pick(this, current);
  if (!self || !value) co_return;
  for (const auto& [sid, priority] : chosen) {
    // Rows that already have the value are skipped. The loop uses only local data, so it finishes
    // its writes even if the page closes.
    if (priority != *value) co_await setPlanShotPriority(userDataSyncService(), sid, *value);
  }
  if (!self) co_return;
  clearPlanSelection();
  co_await reloadPlanRows();
}

// Hands over to the caller's way of making a folder, then closes the pages above the navigator's
// first route. This also happens when the callback made nothing, as it returns no result.
QCoro::Task<> PlanListPage::startNewFolder() {
  QPointer<PlanListPage> self(this);
  if (!inputs_.callbacks.newFolder) co_return;
  co_await inputs_.callbacks.newFolder(this);
  if (!self) co_return;
  if (platform::ui::Navigator* navigator = common::appNavigatorOf(this)) {
    // The first route is known by its address, so names do not matter to the search.
    const std::vector<platform::ui::Route*> routes = navigator->routes();
    const platform::ui::Route* first = routes.empty() ? nullptr : routes.front();
    navigator->popUntil([first](const platform::ui::Route& route) { return &route == first; });
  }
}

QCoro::Task<> PlanListPage::saveIntoFolder() {
  QPointer<PlanListPage> self(this);
  if (!inputs_.callbacks.save) co_return;
  co_await inputs_.callbacks.save(this);
  // The reload brings in what was saved, or simply repeats the list if nothing was.
  if (self) co_await self->reloadPlanRows();
}

// Offers to delete plans without a folder or to make their folders again. The items are copied
// before the dialog opens, so the numbers shown and the plans treated belong together.
QCoro::Task<> PlanListPage::recoverOrphanPlans() {
  QPointer<PlanListPage> self(this);
  if (!visibleSet_ && !set_) co_return;
  const std::shared_ptr<const PlanRowSet> set = set_;
  std::vector<UserDataItem> orphans;
  std::set<std::string> folders;
  for (const std::string& sid : set->orphanSids()) {
    if (const UserDataListRow* row = set->find(sid)) {
      orphans.push_back(row->item);
      // Counts different parents only: five plans that name two missing folders give 5 plans and 2
      // folders in the dialog.
      folders.insert(*row->parentSid);
    }
  }
  if (orphans.empty()) co_return;
  const std::optional<OrphanShotsChoice> choice =
      co_await askOrphanPlansChoice(this, static_cast<int>(orphans.size()), static_cast<int>(folders.size()));
  if (!self || !choice) co_return;
  if (*choice == OrphanShotsChoice::remove) {
    std::vector<std::string> sids;
    for (const UserDataItem& item : orphans) sids.push_back(item.sid);
    const int count = static_cast<int>(sids.size());
    UserDataSyncService& service = userDataSyncService();
    const QString shots = message("item_type_shots");
    co_await common::runWithBulkProgress(
        this, shots, count,
        [&service, sids, count](common::ProgressReport report) -> QCoro::Task<> {
          co_await service.deleteUserDataItems(OrvaneUserDataKind::plan, sids);
          // The service deletes the sids in one call, so progress goes straight to the full count.
          report(count, count);
        },
        progressCountSheet(shots, count));
  } else {
    const int written = co_await recreateMissingFolders(userDataSyncService(), std::move(orphans));
    // The message needs the page, but the folders are written whether or not it is still open.
    if (self) {
      common::showSnackMessage(self, common::viewMessage(self, "udl_orphan_shots_recovered",
                                                         {{"count", std::int64_t{written}}}));
    }
  }
  if (self) co_await self->reloadPlanRows();
}

// Opens a folder beside the list while the page can split, and as a page of its own otherwise.
void PlanListPage::openFolderOfRow(const UserDataListRow& row) {
  if (splitActive_) {
    // Set before updateSplit, which reads it to choose the page for the pane; changed then marks
    // the open folder's card.
    splitFolder_ = row;
    updateSplit();
    changed();
    return;
  }
  // The new page takes over the callbacks and reference place. The embedded flag is set to false,
  // so it has its own back button.
  Inputs inputs = inputs_;
  inputs.folder = row;
  inputs.embedded = false;
  auto* page = new PlanListPage(std::move(inputs));
  platform::runDetached(
      common::pushPage(this, std::make_unique<platform::ui::PageRoute>(
                                 page, platform::ui::RouteSettings{.name = kFolderListRoute})));
}

}  // namespace orvane::user_data
