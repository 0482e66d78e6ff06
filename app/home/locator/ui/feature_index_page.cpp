#include "home/locator/ui/feature_index_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "home/locator/feature_locator.h"
#include "home/locator/ui/feature_result_row.h"
#include "home/shell/home_page_slot.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr int kFieldMargin = 16;

QString vivizText(const QWidget* view, std::string_view key) {
  return QString::fromStdString(common::appMessagesOf(view)->message(key));
}

}  // namespace

FeatureIndexPage::FeatureIndexPage(std::string initialQuery, QWidget* parent)
    : QWidget(parent), initialQuery_(std::move(initialQuery)) {
  setObjectName("featureIndexPage");
  platform::ui::Theme::repaintOnChange(this);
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
    refreshResults();
  }
  return QWidget::event(event);
}

void FeatureIndexPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), platform::ui::Theme::of(this).colors().background);
}

void FeatureIndexPage::build() {
  built_ = true;
  auto* layout = new QVBoxLayout(this);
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

  noResults_ = new QLabel;
  noResults_->setObjectName("featureIndexNoResults");
  noResults_->setAlignment(Qt::AlignCenter);
  noResults_->setContentsMargins(kFieldMargin, 24, kFieldMargin, 0);
  layout->addWidget(noResults_);

  scroll_ = new QScrollArea;
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_ = new QWidget;
  list_->setObjectName("featureIndexList");
  rows_ = new QVBoxLayout(list_);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(0);
  rows_->addStretch(1);
  scroll_->setWidget(list_);
  layout->addWidget(scroll_, 1);

  applyTexts();
  field_->setText(QString::fromStdString(initialQuery_));
  connect(field_, &QLineEdit::textChanged, this, [this] { refreshResults(); });
  refreshResults();
  field_->setFocus();
}

void FeatureIndexPage::applyTexts() {
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  field_->setPlaceholderText(vivizText(this, "fi_search_hint"));
  noResults_->setText(vivizText(this, "fi_no_results"));
  QPalette palette = noResults_->palette();
  palette.setColor(QPalette::WindowText, colours.dimText);
  noResults_->setPalette(palette);
  // The title bar takes its text when it is built, so a new language builds a new one.
  auto* bar = new common::SheetTitleBar(vivizText(this, "fi_title"), [this] {
    if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  });
  bar->setObjectName("featureIndexTitle");
  if (titleBar_) {
    delete layout()->replaceWidget(titleBar_, bar);  // the old bar's layout item
    titleBar_->deleteLater();
  } else {
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, bar);
  }
  titleBar_ = bar;
}

std::string FeatureIndexPage::query() const {
  return field_ ? field_->text().toStdString() : initialQuery_;
}

void FeatureIndexPage::setQuery(const std::string& query) {
  if (!field_) {
    initialQuery_ = query;
    return;
  }
  field_->setText(QString::fromStdString(query));
}

std::vector<FeatureResultRow*> FeatureIndexPage::resultRows() const {
  std::vector<FeatureResultRow*> found;
  if (!rows_) return found;
  for (int i = 0; i < rows_->count(); ++i) {
    if (auto* row = dynamic_cast<FeatureResultRow*>(rows_->itemAt(i)->widget())) found.push_back(row);
  }
  return found;
}

bool FeatureIndexPage::showsNoResults() const { return noResults_ && !noResults_->isHidden(); }

void FeatureIndexPage::refreshResults() {
  for (FeatureResultRow* row : resultRows()) {
    rows_->removeWidget(row);
    row->deleteLater();
  }
  const std::string text = query();
  const std::vector<FeatureSearchResult> results = searchFeatures(this, text);
  int index = 0;
  for (const FeatureSearchResult& result : results) {
    auto* row = new FeatureResultRow(result, list_);
    connect(row, &QAbstractButton::clicked, this, [this, row] { choose(row); });
    rows_->insertWidget(index++, row);
  }
  const bool searched = QString::fromStdString(text).trimmed().size() > 0;
  noResults_->setHidden(!searched || !results.empty());
}

void FeatureIndexPage::choose(const FeatureResultRow* row) {
  const FeatureCatalogHit hit = row->result().hit;
  // The feature opens from the home page; without one, from this window.
  QWidget* home = currentHomePage();
  if (!home) home = platform::ui::OverlayHost::rootOf(this);
  QPointer<QWidget> target(home);
  if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  if (!target) {
    platform::logLine("Feature index: no home page to open " + hit.entry->id + " from");
    return;
  }
  platform::runDetached(openFeatureFromHit(target.data(), hit));
}

}  // namespace orvane::home
