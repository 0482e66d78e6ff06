/*
 * Shows the results of the sky search in a list and lets the user review, select and save them.
 * State flows one way: the service's listener, or an action on the pane, leads to refresh(), which
 * makes the column titles and rows again from the service's results and from the pane's selection,
 * mode and busy flag. Rows report back by result index, the place in the service's results, which
 * differs from the place in the list once filters hide some. Two scrolls follow a refresh on the
 * event loop: one jump to the upcoming result for a finished list, and one that keeps the reviewed
 * result in view.
 */
#include "home/sky_search/ui/sky_search_results_pane.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "home/sky_search/sky_search_plan_saving.h"
#include "home/sky_search/ui/sky_search_filter_chips.h"
#include "home/sky_search/ui/sky_search_result_row.h"
#include "home/sky_search/ui/sky_search_status_line.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {}  // namespace

// Fixes one width per column from sample texts, so the titles and all the cards share the same
// columns whatever their values are. The order must match that of skySearchCardValues(): altitude
// and azimuth, then for targets other than the Sun the lit percentage and the Sun's altitude.
std::vector<SkySearchColumnLabel> metricColumns(const QWidget* context, SkySearchTarget target) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  // The theme takes a font size as a multiple of its base size: 13 px over a base of 16 is passed
  // as 0.8125.
  const QFontMetricsF values(theme.font(13 / theme.baseFontSize(), 600));
  QFont titleFont = theme.font(10.5 / theme.baseFontSize(), 700);
  // The column header sets its titles with the same size, weight and spacing; measured without the
  // spacing, a title would come out too narrow.
  titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
  const QFontMetricsF titles(titleFont);
  const auto column = [&](const char* key, const QString& sample) {
    // The wider of sample and title decides, with 2 px to spare: a sample of 38 px under a title
    // of 22 px gives a column of 40.
    const double width =
        std::max(values.horizontalAdvance(sample), titles.horizontalAdvance(columnLabel(context, key).toUpper()));
    return SkySearchColumnLabel{key, width + 2};
  };
  // An altitude at its longest, with a true minus sign and two digits before the point. An azimuth
  // has no sign but up to three digits, hence its own sample.
  const QString angle = QStringLiteral("\u221290.0\u00B0");
  std::vector<SkySearchColumnLabel> columns{column("Alt", angle), column("Az", QStringLiteral("359.9\u00B0"))};
  if (target != SkySearchTarget::sun) {
    columns.push_back(column("Lit", QStringLiteral("100%")));
    columns.push_back(column("Sun", angle));
  }
  return columns;
}

// The chips start without texts; the refresh() at the end fills them from the service. The
// listener is added after that, since refresh() uses all four chips.
SkySearchFilterBar::SkySearchFilterBar(SkySearchService& service, QWidget* parent)
    : QWidget(parent), service_(service) {
  setObjectName(QStringLiteral("skySearchFilterBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  years_ = new SkySearchFilterChip(
      {}, {}, false, [this] { platform::runDetached(service_.chooseSkySearchYears(this)); }, this);
  years_->setObjectName(QStringLiteral("skySearchYearsChip"));
  // In a narrow panel the Moon's filter chips give way: a year cut to "2…" says nothing.
  years_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  phase_ = new SkySearchFilterChip(
      {}, {}, false,
      [this] { platform::runDetached(showSkySearchFilterDialog(this, service_, SkyFilterDialogKind::moonPhase)); },
      this);
  phase_->setObjectName(QStringLiteral("skySearchPhaseChip"));
  time_ = new SkySearchFilterChip(
      {}, {}, false,
      [this] { platform::runDetached(showSkySearchFilterDialog(this, service_, SkyFilterDialogKind::timeOfDay)); },
      this);
  time_->setObjectName(QStringLiteral("skySearchTimeChip"));
  clear_ = new SkySearchClearFiltersChip([this] { service_.clearAllFilters(); }, this);
  clear_->setObjectName(QStringLiteral("skySearchClearFilters"));
  row->addWidget(years_);
  row->addWidget(phase_);
  row->addWidget(time_);
  row->addWidget(clear_);
  row->addStretch(1);
  refresh();
  listening_ = service_.addListener([this] { refresh(); });
}

// The tooltips and chip names are looked up through the widget's surroundings, so a new parent or
// language means reading them again. The base class handles the event first.
bool SkySearchFilterBar::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::LanguageChange) refresh();
  return handled;
}

// An empty label from the service means that no searched years are known, and the chip shows the
// range set for the next search instead. The filter chips keep their texts current even while
// hidden.
void SkySearchFilterBar::refresh() {
  const std::string searched = service_.resultYearsLabel();
  years_->setText(QString::fromStdString(searched.empty() ? service_.yearRangeLabel() : searched));
  // The result years are dereferenced without a check: the service must have both whenever its
  // label isn't empty.
  const int start = searched.empty() ? service_.defaultStartYear() : *service_.resultStartYear();
  const int end = searched.empty() ? service_.defaultEndYear() : *service_.resultEndYear();
  // Lit only for a span of several years: 2025 to 2027 is active, 2025 to 2025 is not.
  years_->setActive(end > start);
  years_->setToolTip(skySearchText(this, "sky_year_range"));
  // Without a target the comparison is false as well, so the Moon's chips are hidden then too.
  const bool moon = service_.target() == SkySearchTarget::moon;
  phase_->setVisible(moon);
  time_->setVisible(moon);
  phase_->setText(skySearchText(this, "text_moon_phase"));
  phase_->setToolTip(phase_->text());
  time_->setText(skySearchText(this, "text_time_of_day"));
  time_->setToolTip(time_->text());
  phase_->setActive(service_.phaseFiltersActive());
  time_->setActive(service_.timeFiltersActive());
  clear_->setToolTip(skySearchText(this, "action_clear"));
  // Only a Moon search has the phase and time-of-day filters to clear.
  clear_->setVisible(moon && service_.anyFilterActive());
}

// Builds the fixed frame of header, column titles, status line and list once; refresh() changes
// what is inside it. The first refresh() and the listener come last because refresh() touches
// nearly all of these widgets.
SkySearchResultsPane::SkySearchResultsPane(SkySearchService& service, QWidget* parent, SkySearchPlanSaver saver)
    : QWidget(parent), service_(service), saver_(std::move(saver)) {
  setObjectName(QStringLiteral("skySearchResultsPane"));
  // With a default in place, saveSelection() can call saver_ without testing it.
  if (!saver_) {
    saver_ = [this](const QWidget* context, std::vector<int> indices) {
      return saveSkySearchResultsAsPlans(context, service_, std::move(indices));
    };
  }
  // The column lives in a body that the pane lays out itself: a host lower
  // than the header and one row gets their top, clipped, not a squeezed header.
  body_ = new QWidget(this);
  auto* column = new QVBoxLayout(body_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new QWidget(body_);
  auto* headerRow = new QHBoxLayout(header_);
  headerRow->setContentsMargins(14, 10, 14, 0);
  headerRow->setSpacing(8);
  bar_ = new SkySearchFilterBar(service, header_);
  headerRow->addWidget(bar_, 1);
  const auto& colours = platform::ui::Theme::of(this).colors();
  const auto toolButton = [&](QWidget* holder, const char* name, const char* icon) {
    auto* button = new QToolButton(holder);
    button->setObjectName(QString::fromUtf8(name));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    if (icon) button->setIcon(platform::ui::materialQIcon(icon, colours.text, 20));
    return button;
  };
  selectButton_ = toolButton(header_, "skySearchSelectResults", "checklist");
  headerRow->addWidget(selectButton_);
  QObject::connect(selectButton_, &QToolButton::clicked, this, [this] { enterSelectionMode(); });
  // Shares the header row with the filter bar and the select button; refreshHeader() shows either
  // those two or this toolbar, by selection mode.
  toolbar_ = new QWidget(header_);
  auto* toolRow = new QHBoxLayout(toolbar_);
  toolRow->setContentsMargins(0, 0, 0, 0);
  toolRow->setSpacing(8);
  selectAllButton_ = toolButton(toolbar_, "skySearchSelectAll", nullptr);
  saveButton_ = toolButton(toolbar_, "skySearchSaveSelected", "bookmark_add");
  saveButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  leaveButton_ = toolButton(toolbar_, "skySearchLeaveSelection", "close");
  toolRow->addWidget(selectAllButton_);
  toolRow->addWidget(saveButton_);
  toolRow->addStretch(1);
  toolRow->addWidget(leaveButton_);
  headerRow->addWidget(toolbar_, 1);
  QObject::connect(selectAllButton_, &QToolButton::clicked, this, [this] { selectAllOrClear(); });
  QObject::connect(saveButton_, &QToolButton::clicked, this, [this] { platform::runDetached(saveSelection()); });
  QObject::connect(leaveButton_, &QToolButton::clicked, this, [this] { leaveSelectionMode(); });
  column->addWidget(header_);
  columnHolder_ = new QWidget(body_);
  auto* columnBox = new QVBoxLayout(columnHolder_);
  columnBox->setContentsMargins(14, 8, 14, 0);
  columnBox->setSpacing(6);
  column->addWidget(columnHolder_);
  column->addWidget(new SkySearchStatusLine(service, body_));
  list_ = new QListWidget(body_);
  list_->setObjectName(QStringLiteral("skySearchResultList"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setContentsMargins(14, 0, 14, 12);
  // The row under review tints itself; the list paints no selection of its own.
  list_->setStyleSheet(
      QStringLiteral("QListWidget::item:selected, QListWidget::item:hover { background: transparent; }"));
  column->addWidget(list_, 1);
  // A scroll of the list brings the current result back once its height changed.
  QObject::connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this] { QTimer::singleShot(0, this, [this] { scrollToCurrentResult(); }); });
  // Without rows the header and the status stay at the top.
  column->addStretch(0);
  // Started by a press and stopped by the release in eventFilter(), so it fires only when the
  // button is still down after the interval.
  longPressTimer_ = new QTimer(this);
  longPressTimer_->setSingleShot(true);
  longPressTimer_->setInterval(kLongPressMs);
  QObject::connect(longPressTimer_, &QTimer::timeout, this, [this] {
    if (pressedResult_ < 0) return;
    // Set before the selection changes, so that the release that follows is swallowed and doesn't
    // toggle the row straight back.
    longPressed_ = true;
    longPress(pressedResult_);
  });
  refresh();
  listening_ = service_.addListener([this] { refresh(); });
}

namespace {

double textLineHeight(const QWidget* context, double pixels, int weight, double letterSpacing = 0) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  QFont font = theme.font(pixels / theme.baseFontSize(), weight);
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return QFontMetricsF(font).height();
}

}  // namespace

// Title line, subtitle line and 13 px, but at least 48, and 1 px more. Lines of 17 and 15 px make
// 45, which is raised to 48 and returns 49; lines of 22 and 18 make 53 and return 54.
double SkySearchResultsPane::compactRowHeight() const {
  return std::max(textLineHeight(this, 14, 700) + textLineHeight(this, 12, 400) + 13, 48.0) + 1;
}

// The title line, a 5 px gap and the value line, no lower than the 30 px thumbnail, plus 19. Lines
// of 18 and 16 px make 39 and return 58.
double SkySearchResultsPane::metricRowHeight() const {
  return std::max(textLineHeight(this, 14.5, 700) + 5 + textLineHeight(this, 13, 600), 30.0) + 19;
}

// Computed from fonts rather than from the laid-out widgets, so it can be asked before they have a
// size. A text line of 16 px gives 30, raised to 48, and with the fixed 30 px the result is 78.
double SkySearchResultsPane::estimatedHeaderHeight(bool showMetrics) const {
  const double line = textLineHeight(this, 12.5, 400);
  double height = std::max(std::max(line, 16.0) + 14, 48.0) + 8 + 10 + 12;
  // The 6 and the 1 are the column holder's spacing and its divider line.
  if (showMetrics) height += textLineHeight(this, 10.5, 700, 0.6) + 6 + 1;
  return height;
}

double SkySearchResultsPane::neededHeight() const {
  return estimatedHeaderHeight(showMetrics_) + (showMetrics_ ? metricRowHeight() : compactRowHeight());
}

void SkySearchResultsPane::resizeEvent(QResizeEvent*) { layOutBody(); }

// The body is never lower than header plus one row: with 136.4 px needed, a pane of 100 px gets a
// body of 137, and the lower part is clipped. The needed height depends on showMetrics_, so this
// must run again when that changes, not just on a resize.
void SkySearchResultsPane::layOutBody() {
  body_->setGeometry(0, 0, width(), std::max(height(), static_cast<int>(std::ceil(neededHeight()))));
}

// A minimum height of 0 lets the host make the pane lower than its content, which layOutBody()
// then clips.
QSize SkySearchResultsPane::minimumSizeHint() const { return {body_->minimumSizeHint().width(), 0}; }

QSize SkySearchResultsPane::sizeHint() const { return body_->sizeHint(); }

// Finds a row by the object name and the resultIndex property that refresh() sets. The cast relies
// on that name being used for result rows alone. Null when filters hide the result.
SkySearchResultRow* SkySearchResultsPane::rowOf(int resultIndex) const {
  for (int i = 0; i < list_->count(); ++i) {
    QWidget* holder = list_->itemWidget(list_->item(i));
    auto* row = holder ? holder->findChild<QWidget*>(QStringLiteral("skySearchResultRow")) : nullptr;
    if (row && row->property("resultIndex").toInt() == resultIndex) return static_cast<SkySearchResultRow*>(row);
  }
  return nullptr;
}

bool SkySearchResultsPane::selected(int resultIndex) const {
  return std::find(selection_.begin(), selection_.end(), resultIndex) != selection_.end();
}

// Leaves up to half a row of the previous one visible above the target. In a viewport of 400 px a
// row of 60 px at 300 gets a lead of 30 and an offset of 270; a row as high as the viewport gets
// none.
int SkySearchResultsPane::scrollOffsetForRow(int rowTop, int rowHeight, int viewport, int maxOffset) {
  const int lead = viewport > rowHeight ? std::min((viewport - rowHeight) / 2, rowHeight / 2) : 0;
  // The inner max keeps the upper bound from falling below 0, which std::clamp doesn't allow.
  return std::clamp(rowTop - lead, 0, std::max(0, maxOffset));
}

// Runs on each refresh but jumps once per list, known by its run and its number of results;
// otherwise each notification would pull the list away from where the user scrolled. Losing the
// results forgets the key, so the next list jumps again.
void SkySearchResultsPane::scheduleJumpOnNewResults() {
  if (!service_.results()) {
    jumpedResults_.reset();
    jumpPending_ = false;
    return;
  }
  const std::pair<int, std::size_t> list{service_.generation(), service_.results()->size()};
  // While years are still pending the list keeps growing, so the jump waits for the complete one.
  if (service_.results()->empty() || jumpedResults_ == list || jumpPending_ || service_.moreYearsPending()) return;
  jumpedResults_ = list;
  jumpPending_ = true;
  // After the rows are laid out.
  QTimer::singleShot(0, this, [this] { jumpToUpcoming(); });
}

// The service's position counts visible rows, not results. Without an upcoming one the list goes
// to its first row.
void SkySearchResultsPane::jumpToUpcoming() {
  jumpPending_ = false;
  const std::optional<int> position = service_.nextUpcomingPosition();
  // The list may have been emptied between the scheduling and this call.
  if (list_->count() == 0) return;
  const int at = std::clamp(position.value_or(0), 0, list_->count() - 1);
  QScrollBar* scroll = list_->verticalScrollBar();
  const QRect row = list_->visualItemRect(list_->item(at));
  // The item's rectangle is relative to the viewport, so the scroll value is added back: a row
  // seen at 120 with the list scrolled by 300 lies at 420.
  scroll->setValue(
      scrollOffsetForRow(row.top() + scroll->value(), row.height(), list_->viewport()->height(), scroll->maximum()));
}

void SkySearchResultsPane::scrollToCurrentResult() {
  const std::optional<int> current = service_.reviewedIndex();
  // Turns the result index into a row number: with rows_ holding 2, 5 and 7, result 7 is row 2. A
  // result hidden by a filter has no row and nothing scrolls.
  const auto position = current ? std::find(rows_.begin(), rows_.end(), *current) : rows_.end();
  if (position == rows_.end()) return;
  const std::pair<int, int> now{*current, list_->viewport()->height()};
  // The list's own scrolling also leads here. Without this test the user could never scroll the
  // reviewed result out of view; with it, only another result or another viewport height scrolls
  // again.
  if (lastScrolled_ == now) return;
  lastScrolled_ = now;
  list_->scrollToItem(list_->item(static_cast<int>(position - rows_.begin())), QAbstractItemView::EnsureVisible);
}

// refresh() discards the rows, and the check box, tap or long press asking for it may still be
// running inside one of them. Waiting for the event loop lets that handler return first.
void SkySearchResultsPane::refreshLater() {
  QTimer::singleShot(0, this, [this] { refresh(); });
}

// The index was captured when the row was made, so it is checked against the results as they are
// now. In selection mode a tap selects instead of opening the review.
void SkySearchResultsPane::tap(int resultIndex) {
  if (busy_ || !service_.results() || resultIndex < 0 || resultIndex >= static_cast<int>(service_.results()->size())) {
    return;
  }
  if (selectionMode_) {
    toggle(resultIndex);
    return;
  }
  service_.reviewSkySearchResult((*service_.results())[static_cast<std::size_t>(resultIndex)], resultIndex);
}

// Enters selection mode with the pressed row selected. A row already selected stays so and isn't
// added twice, since the removals elsewhere erase one entry.
void SkySearchResultsPane::longPress(int resultIndex) {
  if (busy_) return;
  selectionMode_ = true;
  if (!selected(resultIndex)) selection_.push_back(resultIndex);
  refreshLater();
}

// Keeps selection_ free of duplicates, in the order of selecting; saveSelection() sorts its own
// copy.
void SkySearchResultsPane::toggle(int resultIndex) {
  if (busy_) return;
  const auto found = std::find(selection_.begin(), selection_.end(), resultIndex);
  if (found != selection_.end())
    selection_.erase(found);
  else
    selection_.push_back(resultIndex);
  refreshLater();
}

void SkySearchResultsPane::enterSelectionMode() {
  if (busy_ || !service_.results() || service_.results()->empty()) return;
  selectionMode_ = true;
  refreshLater();
}

// Works on the visible rows alone. With 1, 2 and 3 visible and 2 and 9 selected, the first call
// adds 1 and 3; the second removes 1, 2 and 3 and leaves the hidden 9 selected.
void SkySearchResultsPane::selectAllOrClear() {
  if (busy_) return;
  const std::vector<int> visible = service_.visibleSkySearchResults();
  const bool allSelected =
      !visible.empty() && std::all_of(visible.begin(), visible.end(), [this](int k) { return selected(k); });
  for (const int k : visible) {
    const bool held = selected(k);
    if (allSelected && held) selection_.erase(std::find(selection_.begin(), selection_.end(), k));
    if (!allSelected && !held) selection_.push_back(k);
  }
  refreshLater();
}

void SkySearchResultsPane::leaveSelectionMode() {
  if (busy_) return;
  selectionMode_ = false;
  selection_.clear();
  refreshLater();
}

// Saves a sorted copy of the selection. Until the saver is done, busy_ makes taps, toggles and
// mode changes do nothing, and the refresh() after setting it greys out the controls.
QCoro::Task<> SkySearchResultsPane::saveSelection() {
  if (busy_ || selection_.empty()) co_return;
  std::vector<int> ordered = selection_;
  std::sort(ordered.begin(), ordered.end());
  busy_ = true;
  refresh();
  // A copy held by the coroutine itself, because the pane may be destroyed while the saver is
  // awaited; no member may be touched before this flag is tested.
  const std::shared_ptr<bool> alive = alive_;
  std::vector<int> saved;
  std::exception_ptr failure;
  try {
    saved = co_await saver_(this, std::move(ordered));
  } catch (...) {
    // A failed save leaves the selection as it was; the failure goes on to the caller.
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  busy_ = false;
  // Only what was really saved leaves the selection: from 4, 1 and 7 with 1 and 4 saved, 7 stays
  // selected. An index may already be gone, as a new run during the wait clears the selection.
  for (const int k : saved) {
    if (const auto found = std::find(selection_.begin(), selection_.end(), k); found != selection_.end()) {
      selection_.erase(found);
    }
  }
  // Selection mode ends when nothing is left to save; after a partial or failed save it stays on
  // for another try.
  if (selection_.empty() && !saved.empty()) selectionMode_ = false;
  refresh();
  // Rethrown only after busy_ is cleared and the controls are back, or the pane would stay locked.
  if (failure) std::rethrow_exception(failure);
}

bool SkySearchResultsPane::eventFilter(QObject* watched, QEvent* event) {
  // The rows' long press: held for kLongPressMs without a release.
  const QVariant index = watched->property("resultIndex");
  // The property marks the result rows; events of other watched objects pass untouched.
  if (!index.isValid()) return false;
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    pressedResult_ = index.toInt();
    longPressed_ = false;
    if (!busy_) longPressTimer_->start();
  } else if (event->type() == QEvent::MouseButtonRelease) {
    longPressTimer_->stop();
    pressedResult_ = -1;
    // A press that became a long press is no tap.
    if (longPressed_) {
      longPressed_ = false;
      // Consuming the release keeps it from the row, whose onTap would otherwise toggle the result
      // just selected. After a short press the event goes through and counts as a tap.
      return true;
    }
  }
  return false;
}

// Depends on rows and selection being settled, so refresh() calls it after clearing an old run's
// selection. The button texts sit in the try block, the enabled states outside it, so the states
// hold even when no texts can be found.
void SkySearchResultsPane::refreshHeader() {
  const bool hasResults = service_.results() && !service_.results()->empty();
  bar_->setVisible(!selectionMode_);
  selectButton_->setVisible(!selectionMode_);
  selectButton_->setEnabled(hasResults && !busy_);
  toolbar_->setVisible(selectionMode_);
  const std::vector<int> visible = service_.visibleSkySearchResults();
  const bool allSelected =
      !visible.empty() && std::all_of(visible.begin(), visible.end(), [this](int k) { return selected(k); });
  try {
    const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
    const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
    selectButton_->setToolTip(QString::fromStdString(viviz.skySelectResults()));
    selectAllButton_->setText(QString::fromStdString(allSelected ? viviz.skyClearSelection() : cards.textSelectAll()));
    saveButton_->setText(QString::fromStdString(viviz.skySaveSelected(static_cast<std::int64_t>(selection_.size()))));
    leaveButton_->setToolTip(QString::fromStdString(cards.actionCancel()));
  } catch (const std::logic_error&) {
    // Not placed under the catalogues yet: the texts follow on the next refresh.
  }
  selectAllButton_->setEnabled(!busy_);
  saveButton_->setEnabled(!selection_.empty() && !busy_);
  leaveButton_->setEnabled(!busy_);
}

void SkySearchResultsPane::refresh() {
  // A new run, or none, ends the selection: it belongs to one run.
  if (service_.generation() != seenGeneration_ || !service_.results()) {
    // The selection holds indices into the results, and the same index in another run is another
    // result.
    selection_.clear();
    selectionMode_ = false;
    seenGeneration_ = service_.generation();
  }
  // Nothing at all without a target, not even an empty header.
  if (!service_.target())
    hide();
  else if (parentWidget())
    show();
  const SkySearchTarget target = service_.target().value_or(SkySearchTarget::sky);
  const std::optional<std::vector<SunMoonDaySummary>>& summaries = service_.summaries();
  rows_ = service_.visibleSkySearchResults();
  // Value columns need results, summaries and a target other than sky; otherwise the rows are
  // compact and no titles appear.
  const bool showMetrics = service_.results() && !service_.results()->empty() && target != SkySearchTarget::sky &&
                           summaries && !summaries->empty();
  // Measured only when shown: the titles come from the catalogues above the pane.
  std::vector<SkySearchColumnLabel> columns;
  if (showMetrics && service_.target()) columns = metricColumns(this, target);
  delete columnHeader_;
  columnHeader_ = nullptr;
  // The header is deleted above, which leaves the divider. Direct children only: deeper ones go
  // with their parents and must not be deleted twice.
  for (QWidget* old : columnHolder_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete old;
  if (!columns.empty()) {
    columnHeader_ = new SkySearchColumnHeader(columns, columnHolder_);
    columnHolder_->layout()->addWidget(columnHeader_);
    auto* divider = new QFrame(columnHolder_);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    columnHolder_->layout()->addWidget(divider);
  }
  columnHolder_->setVisible(columnHeader_ != nullptr);
  showMetrics_ = showMetrics;
  // Follows the assignment of showMetrics_, which decides the height the body needs.
  layOutBody();
  refreshHeader();
  // The rows are made again: the list keeps its place.
  const int kept = list_->verticalScrollBar()->value();
  const QSignalBlocker quiet(list_->verticalScrollBar());
  list_->clear();
  const auto& colours = platform::ui::Theme::of(this).colors();
  for (std::size_t position = 0; position < rows_.size(); ++position) {
    const int index = rows_[position];
    const auto at = static_cast<std::size_t>(index);
    // The summaries stand beside the results, one each.
    std::optional<SunMoonDaySummary> details;
    // With fewer summaries than results the details stay empty, and the row takes its compact
    // form.
    if (summaries && at < summaries->size()) details = (*summaries)[at];
    // Dereferenced unchecked: the service must list visible results only while it has results.
    const SkySearchResult& result = (*service_.results())[at];
    // The tint means selected in selection mode and reviewed outside it; with nothing reviewed,
    // the comparison is false for each row.
    const bool highlighted = selectionMode_ ? selected(index) : service_.reviewedIndex() == index;
    auto* holder = new QWidget(list_);
    auto* stack = new QVBoxLayout(holder);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    if (position > 0) {
      auto* divider = new QFrame(holder);
      divider->setFixedHeight(1);
      // Indented by 55 px like the column titles, so the line starts under the texts and not under
      // the thumbnail.
      divider->setStyleSheet(QStringLiteral("margin-left: 55px; background: %1;").arg(colours.border.name()));
      stack->addWidget(divider);
    }
    QCheckBox* box = nullptr;
    if (selectionMode_) {
      // Made without a parent because the row takes it over.
      box = new QCheckBox;
      box->setFixedSize(30, 30);
      box->setChecked(highlighted);
      box->setEnabled(!busy_);
      // clicked comes from the user, not from setChecked(), so restoring the state never toggles
      // the selection.
      QObject::connect(box, &QCheckBox::clicked, this, [this, index] { toggle(index); });
    }
    auto* row = new SkySearchResultRow({.target = target,
                                        .result = result,
                                        .details = details,
                                        .columns = columns,
                                        .highlighted = highlighted,
                                        .onTap = [this, index] { tap(index); }},
                                       box, holder);
    // Read by eventFilter() for the long press and by rowOf() for the lookup.
    row->setProperty("resultIndex", index);
    row->installEventFilter(this);
    stack->addWidget(row);
    auto* item = new QListWidgetItem(list_);
    // The list doesn't take an item's size from its widget, so the holder's size is handed over
    // here.
    item->setSizeHint(holder->sizeHint());
    list_->setItemWidget(item, holder);
  }
  // While years remain, one more row: the run goes on.
  progressRow_ = service_.moreYearsPending() && service_.results().has_value();
  if (progressRow_) {
    auto* bar = new SkySearchProgressBar(list_);
    bar->setObjectName(QStringLiteral("skySearchProgressRow"));
    bar->setProgress(0);
    auto* item = new QListWidgetItem(list_);
    item->setSizeHint(QSize(0, 24));
    list_->setItemWidget(item, bar);
  }
  list_->setVisible(list_->count() > 0);
  // Forces the layout now: the scroll bar clamps to its range, which must already cover the new
  // rows when the kept value is set.
  list_->doItemsLayout();
  list_->verticalScrollBar()->setValue(kept);
  scheduleJumpOnNewResults();
  // With no review open the last scroll is forgotten, so opening the same result again brings it
  // into view.
  if (!service_.reviewedIndex())
    lastScrolled_.reset();
  else
    QTimer::singleShot(0, this, [this] { scrollToCurrentResult(); });
}

}  // namespace orvane::home
