/*
 * Shows the feature catalogue as a searchable, collapsible list and starts a feature's guided tour
 * from its row. The widgets are made by build() on the first show or polish below a localization
 * scope; until then the accessors answer from initialQuery_ or with empty values. Changes of
 * query, expansion or language end in refreshRows, which replaces all the rows. The view is taken
 * from the saved state while building and written back in the destructor, and an initial query
 * takes precedence over the saved text.
 */
#include "home/locator/ui/feature_index_page.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "home/catalogue/core/feature_match_score.h"
#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_index_rows.h"
#include "home/locator/feature_index_state.h"
#include "home/locator/ui/feature_index_row_view.h"
#include "home/shell/home_page_slot.h"
#include "home/tour/core/feature_tour_plan.h"
#include "home/tour/feature_tour_runner.h"
#include "home/tour/feature_tour_steps.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr int kFieldMargin = 16;
constexpr int kMaxColumnWidth = 960;
constexpr int kListBottomSpace = 28;

QString cardsText(const QWidget* view, std::string_view key) {
  return QString::fromStdString(common::appLocalizationsOf(view)->message(key));
}

// Unlike hasFeatureTour, this does not leave out the marker selection features, so their rows
// count as having a route whenever a plan exists.
bool hasGuidedRoute(std::string_view id) { return featureTourPlan(id, currentTourPlanInputs()).has_value(); }

}  // namespace

FeatureIndexPage::FeatureIndexPage(std::optional<std::string> initialQuery, QWidget* parent)
    : QWidget(parent), initialQuery_(std::move(initialQuery)) {
  setObjectName("featureIndexPage");
  platform::ui::Theme::repaintOnChange(this);
}

FeatureIndexPage::~FeatureIndexPage() {
  // A page that was never built has no view to keep, and saving it would overwrite the stored one
  // with empty values.
  if (!built_) return;
  FeatureIndexViewState& saved = savedFeatureIndexState();
  saved.expanded = expanded_;
  saved.scrollOffset = scrollOffset();
  saved.query = query();
  saveFeatureIndexState();
}

bool FeatureIndexPage::event(QEvent* event) {
  // Built once it hangs below the messages it shows (a page may be polished
  // before it is placed in its route).
  if (!built_ && (event->type() == QEvent::Show || event->type() == QEvent::Polish) &&
      common::LocalizationScope::nearest(this)) {
    build();
  }
  if (built_ && event->type() == QEvent::LanguageChange) {
    applyTexts();
    refreshRows();
  }
  return QWidget::event(event);
}

void FeatureIndexPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().background);
}

void FeatureIndexPage::build() {
  // Set first, so that a show or polish event arriving during the build cannot start a second one.
  built_ = true;
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* column = new QWidget;
  column->setObjectName("featureIndexColumn");
  column->setMaximumWidth(kMaxColumnWidth);
  outer->addStretch(1);
  // With 1000 against 1 on each side the column takes nearly all the width until it reaches its
  // 960 maximum; beyond that the side stretches share the rest and keep it centred.
  outer->addWidget(column, 1000);
  outer->addStretch(1);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 12, 0, 0);
  layout->setSpacing(8);

  field_ = new QLineEdit;
  field_->setObjectName("featureIndexSearch");
  field_->setClearButtonEnabled(true);
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  field_->addAction(platform::ui::materialQIcon("search", colours.dimText, 20), QLineEdit::LeadingPosition);
  field_->setMinimumHeight(44);
  auto* fieldRow = new QHBoxLayout;
  fieldRow->setContentsMargins(kFieldMargin, 0, kFieldMargin, 0);
  fieldRow->addWidget(field_);
  layout->addLayout(fieldRow);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(kFieldMargin, 0, kFieldMargin, 0);
  countLine_ = new QLabel;
  countLine_->setObjectName("featureIndexCount");
  countLine_->setWordWrap(true);
  expandAll_ = new QPushButton;
  expandAll_->setObjectName("featureIndexExpandAll");
  collapseAll_ = new QPushButton;
  collapseAll_->setObjectName("featureIndexCollapseAll");
  for (QPushButton* button : {expandAll_, collapseAll_}) {
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
  }
  connect(expandAll_, &QPushButton::clicked, this, [this] { expandAll(); });
  connect(collapseAll_, &QPushButton::clicked, this, [this] { collapseAll(); });
  header->addWidget(countLine_, 1);
  header->addWidget(expandAll_);
  header->addWidget(collapseAll_);
  layout->addLayout(header);

  noResults_ = new QLabel;
  noResults_->setObjectName("featureIndexNoResults");
  noResults_->setAlignment(Qt::AlignCenter);
  layout->addWidget(noResults_, 1);

  scroll_ = new QScrollArea;
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_ = new QWidget;
  list_->setObjectName("featureIndexList");
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, kListBottomSpace);
  rows_->setSpacing(0);
  // The stretch stays the last item and takes up spare height, so rows inserted ahead of it stay
  // at the top.
  rows_->addStretch(1);
  scroll_->setWidget(list_);
  layout->addWidget(scroll_, 1);

  // The kept view, or the initial query with the list at its top.
  const FeatureIndexViewState& saved = savedFeatureIndexState();
  expanded_ = saved.expanded;
  field_->setText(QString::fromStdString(initialQuery_.value_or(saved.query)));
  normalizedQuery_ = normalizeFeatureQuery(field_->text().toStdString());
  applyTexts();
  refreshRows();
  if (!initialQuery_) setScrollOffset(static_cast<int>(saved.scrollOffset));
  // Connected after the field has been filled, so the first text does not refresh the rows twice.
  // Each edit forgets the branches closed under the previous query.
  connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
    normalizedQuery_ = normalizeFeatureQuery(text.toStdString());
    collapsedWhileSearching_.clear();
    refreshRows();
  });
  restoreSavedView();
  field_->setFocus();
}

void FeatureIndexPage::restoreSavedView() {
  // restoreFeatureIndexState() runs even with an initial query, because it is the left side of the
  // test, but the view then stays as build() made it.
  if (!restoreFeatureIndexState() || initialQuery_) return;
  const FeatureIndexViewState& saved = savedFeatureIndexState();
  expanded_ = saved.expanded;
  {
    // Keeps setText from running the textChanged handler; the query and rows are updated once
    // below.
    const QSignalBlocker quiet(field_);
    field_->setText(QString::fromStdString(saved.query));
  }
  normalizedQuery_ = normalizeFeatureQuery(saved.query);
  collapsedWhileSearching_.clear();
  refreshRows();
  // The list knows its extent once it is laid out.
  const double offset = saved.scrollOffset;
  // The page may be closed before the frame arrives, hence the QPointer.
  platform::FrameScheduler::instance().addPostFrameCallback([page = QPointer<FeatureIndexPage>(this), offset] {
    if (page) page->setScrollOffset(static_cast<int>(offset));
  });
  platform::FrameScheduler::instance().scheduleFrame();
}

void FeatureIndexPage::applyTexts() {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  field_->setPlaceholderText(common::viewMessage(this, "fi_search_hint"));
  for (QAction* action : field_->findChildren<QAction*>()) {
    // QLineEdit makes the clear action itself and offers no accessor for it, so it is recognised
    // by Qt's internal object name; if that name differs, only the tooltip is missing.
    if (action->objectName() == QLatin1String("_q_qlineeditclearaction")) action->setToolTip(cardsText(this, "action_clear"));
  }
  noResults_->setText(common::viewMessage(this, "fi_no_results"));
  for (QLabel* label : {noResults_, countLine_}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colours.dimText);
    label->setPalette(palette);
  }
  // Counts the visible leaves of the catalogue, not the matches, so the line does not change while
  // typing.
  const int count = static_cast<int>(visibleFeatureLeaves().size());
  countLine_->setText(common::viewMessage(this, "fi_feature_count", {{"count", std::int64_t{count}}}) + QStringLiteral(" · ") +
                      common::viewMessage(this, "fi_tour_hint"));
  expandAll_->setText(common::viewMessage(this, "fi_expand_all"));
  collapseAll_->setText(common::viewMessage(this, "fi_collapse_all"));
  // The title bar takes its text when it is built, so a new language builds a new one.
  const bool canPop = [this] {
    const platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
    return navigator == nullptr || navigator->canPop();
  }();
  auto* bar = new common::SheetTitleBar(common::viewMessage(this, "fi_title"), [this] {
    if (auto* navigator = platform::ui::Navigator::of(this); navigator && navigator->canPop()) navigator->pop();
  });
  bar->setObjectName("featureIndexTitle");
  bar->closeButton()->setVisible(canPop);
  auto* column = static_cast<QVBoxLayout*>(findChild<QWidget*>("featureIndexColumn")->layout());
  if (titleBar_) {
    delete column->replaceWidget(titleBar_, bar);  // the old bar's layout item
    titleBar_->deleteLater();
  } else {
    column->insertWidget(0, bar);
  }
  titleBar_ = bar;
}

std::string FeatureIndexPage::query() const {
  return field_ ? field_->text().toStdString() : initialQuery_.value_or("");
}

// Before the page is built the text is stored as the initial query, which also keeps the saved
// text and scroll position from being used; afterwards the change signal refreshes the rows.
void FeatureIndexPage::setQuery(const std::string& query) {
  if (!field_) {
    initialQuery_ = query;
    return;
  }
  field_->setText(QString::fromStdString(query));
}

std::vector<FeatureIndexRowView*> FeatureIndexPage::rows() const {
  std::vector<FeatureIndexRowView*> found;
  if (!rows_) return found;
  for (int i = 0; i < rows_->count(); ++i) {
    if (auto* row = dynamic_cast<FeatureIndexRowView*>(rows_->itemAt(i)->widget())) found.push_back(row);
  }
  return found;
}

FeatureIndexRowView* FeatureIndexPage::rowOf(std::string_view id) const {
  for (FeatureIndexRowView* row : rows()) {
    if (row->row().entry->id == id) return row;
  }
  return nullptr;
}

bool FeatureIndexPage::showsNoResults() const { return noResults_ && !noResults_->isHidden(); }

QString FeatureIndexPage::countLine() const { return countLine_ ? countLine_->text() : QString(); }

int FeatureIndexPage::scrollOffset() const { return scroll_ ? scroll_->verticalScrollBar()->value() : 0; }

void FeatureIndexPage::setScrollOffset(int offset) {
  if (!scroll_) return;
  QScrollBar* bar = scroll_->verticalScrollBar();
  // An offset beyond the bar's current maximum is cut to it, so 300 against a maximum of 120 gives
  // 120. That is why restoreSavedView waits for a laid-out frame.
  bar->setValue(std::clamp(offset, 0, bar->maximum()));
}

void FeatureIndexPage::expandAll() {
  collapsedWhileSearching_.clear();
  // merge adds the ids that are not yet in the set, so branches already open stay open.
  expanded_.merge(expandableFeatureIds(featureCatalog()));
  refreshRows();
}

void FeatureIndexPage::collapseAll() {
  expanded_.clear();
  // Under a query a branch counts as open unless it is in this set, so filling it closes the
  // branches of the current search too; the next edit clears it.
  collapsedWhileSearching_ = expandableFeatureIds(featureCatalog());
  refreshRows();
}

void FeatureIndexPage::toggle(const std::string& id) {
  // The two sets have opposite meanings. With no query, toggling an absent "cards" adds it to
  // expanded_ and opens it; with a query, it goes into collapsedWhileSearching_ and closes. A
  // second toggle takes it out again.
  std::set<std::string>& inUse = normalizedQuery_.empty() ? expanded_ : collapsedWhileSearching_;
  if (!inUse.erase(id)) inUse.insert(id);
  refreshRows();
}

void FeatureIndexPage::refreshRows() {
  // rows() returns its own vector, so the layout can be changed while it is walked. A click on a
  // branch gets here from inside that row's callback, so the row is hidden now and deleted only
  // when control is back in the event loop.
  for (FeatureIndexRowView* row : rows()) {
    rows_->removeWidget(row);
    row->hide();
    row->deleteLater();
  }
  const FeatureLabelContext labels = FeatureLabelContext::of(this);
  const std::vector<FeatureIndexRow> found =
      buildFeatureIndexRows(expanded_, labels, normalizedQuery_, collapsedWhileSearching_);
  const QString showMe = common::viewMessage(this, "fi_tour_go");
  int index = 0;
  for (const FeatureIndexRow& row : found) {
    const std::string id = row.entry->id;
    const bool hasRoute = hasGuidedRoute(id);
    const bool isNode = !row.entry->children.empty();
    auto* view = new FeatureIndexRowView(
        row, QString::fromStdString(row.entry->label(labels)), QString::fromStdString(row.entry->description(labels)),
        hasRoute,
        [this, id, isNode, hasRoute] {
          // A branch opens or closes, a leaf with a route starts its tour, and a leaf without one
          // does nothing. The second callback starts the tour for branches as well.
          if (isNode) {
            toggle(id);
          } else if (hasRoute) {
            showFeature(id);
          }
        },
        [this, id] { showFeature(id); }, list_);
    view->setShowMeTooltip(showMe);
    rows_->insertWidget(index++, view);
  }
  noResults_->setHidden(!found.empty());
  scroll_->setHidden(found.empty());
}

void FeatureIndexPage::showFeature(const std::string& id) {
  // The catalogue and the tour plan may have changed since the row was made, so the id is checked
  // and the steps are fetched anew.
  if (!featureCatalogContains(id) || !isVisible()) return;
  std::optional<std::vector<FeatureTourStep>> steps = featureTourSteps(id);
  if (!steps) return;
  // The tour walks from the home page; it closes this page on its way.
  QWidget* home = currentHomePage();
  if (!home) home = platform::ui::OverlayHost::rootOf(this);
  // Detached and given its own steps, so the tour can go on after this page has closed.
  platform::runDetached(startFeatureTour(home, std::move(*steps)));
}

}  // namespace orvane::home
