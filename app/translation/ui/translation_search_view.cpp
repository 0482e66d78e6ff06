/*
 * Searches the catalogue as the user types and shows the matches as a list of tiles that grows
 * with scrolling. A change of the field reaches runSearch, which fills results_ with positions in
 * catalogue_, then updates the count and rebuilds the tiles. built_ counts the leading results
 * that have a tile; appendTiles carries on from it and rebuildTiles resets it. A change of
 * rewrites rebuilds the tiles for the same results, and a change of the history rebuilds the
 * recent-search chips.
 */
#include "translation/ui/translation_search_view.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "base/text_trim.h"
#include "common/l10n/message_override_store.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "translation/core/translation_search.h"
#include "translation/translation_search_history.h"
#include "translation/translation_shown_text.h"
#include "translation/ui/translation_edit_sheet.h"
#include "translation/ui/translation_result_tile.h"
#include "translation/ui/translation_view_parts.h"

namespace orvane::translation {

using platform::ui::Theme;

namespace {

// Tiles are built a page at a time as the list scrolls, so a one-letter
// query over thousands of texts stays quick on every keystroke.
constexpr std::size_t kTilesPerPage = 40;
constexpr int kTileSpacing = 8;
constexpr int kChipMaxTextWidth = 200;

// A recent search: its text on one line (cut beyond 200 units) and a delete icon.
class SearchChip : public QWidget {
 public:
  SearchChip(const QString& text, const QString& deleteTooltip, std::function<void()> onTap,
             std::function<void()> onDelete, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("recentSearch"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(text);
    const auto& colors = Theme::of(parent).colors();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 2, 2, 2);
    row->setSpacing(2);
    QLabel* label = common::themedLabel(QString(), this, 0.9, 500, colors.text, false);
    // The width is measured with the label's own themed font, which is why the label is made empty
    // first. The tooltip and the tap callback keep the full text.
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, kChipMaxTextWidth));
    row->addWidget(label);
    auto* remove = new common::CompactIconButton("cancel", std::move(onDelete), deleteTooltip, this);
    remove->setObjectName(QStringLiteral("removeSearch"));
    row->addWidget(remove);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    painter.setBrush(colors.surfaceAlt);
    painter.setPen(QPen(colors.border, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Takes `view` off the screen now and deletes it once the event that may have
// come from inside it is over.
void discard(QWidget* view) {
  view->hide();
  view->deleteLater();
}

}  // namespace

TranslationSearchView::TranslationSearchView(std::vector<TranslationCatalogEntry> catalogue, std::string locale,
                                             std::shared_ptr<QString> searchText, QWidget* parent)
    : QWidget(parent), catalogue_(std::move(catalogue)), locale_(std::move(locale)), searchText_(std::move(searchText)) {
  setObjectName(QStringLiteral("translationSearch"));
  const CardsTexts texts(parent);
  const auto& colors = Theme::of(parent).colors();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget(scroll_);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 12, 16, 24);
  column->setSpacing(12);

  intro_ = common::themedLabel(qText(texts->translationEditorIntro()), content, 0.95, 400, colors.dimText);
  intro_->setObjectName(QStringLiteral("intro"));
  column->addWidget(intro_);

  field_ = new QLineEdit(content);
  field_->setObjectName(QStringLiteral("searchField"));
  field_->setFont(Theme::of(parent).font(1.05));
  field_->setPlaceholderText(qText(texts->translationEditorSearchHint()));
  field_->addAction(platform::ui::materialQIcon("search", colors.dimText, 20), QLineEdit::LeadingPosition);
  QAction* clear =
      field_->addAction(platform::ui::materialQIcon("cancel", colors.dimText, 20), QLineEdit::TrailingPosition);
  clear->setObjectName(QStringLiteral("clearSearch"));
  clear->setToolTip(qText(texts.messages().message("action_clear")));
  field_->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;border:1px solid %3;border-radius:12px;"
                                       "padding:8px 6px;}QLineEdit:focus{border-color:%4;}")
                            .arg(colors.surfaceAlt.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
                                 colors.border.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
  // Set before textChanged is connected: the handler would run a search while recent_, count_ and
  // listLayout_ are still null. The clear icon is therefore set by hand here, and runSearch is
  // called at the end of the constructor.
  field_->setText(*searchText_);
  clear->setVisible(!field_->text().isEmpty());
  column->addWidget(field_);

  recent_ = new QWidget(content);
  recent_->setObjectName(QStringLiteral("recentSearches"));
  column->addWidget(recent_);

  count_ = common::themedLabel(QString(), content, 0.9, 600, colors.dimText);
  count_->setObjectName(QStringLiteral("resultCount"));
  column->addWidget(count_);

  list_ = new QWidget(content);
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(kTileSpacing);
  column->addWidget(list_);
  column->addStretch(1);
  scroll_->setWidget(content);
  // setWidget turns the widget's background filling on, so it is turned off after that call, not
  // before.
  content->setAutoFillBackground(false);
  outer->addWidget(scroll_);

  // Runs for typed and programmatic changes alike. Writing to the shared string lets the next
  // search view, made after a reload, start with the same query.
  connect(field_, &QLineEdit::textChanged, this, [this, clear](const QString& text) {
    *searchText_ = text;
    clear->setVisible(!text.isEmpty());
    runSearch();
  });
  connect(field_, &QLineEdit::returnPressed, this, [this] {
    addTranslationSearch(TranslationSearchHistory::instance(), field_->text().toStdString());
  });
  connect(clear, &QAction::triggered, this, [this] { setQuery(QString()); });
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    // Adds a page once the scroll position is within one view height of the end. With a height of
    // 600 and a maximum of 3000, reaching 2400 takes 40 built tiles to 80. Once the results have
    // all been given tiles, the first test stops further work.
    if (built_ < results_.size() && value >= scroll_->verticalScrollBar()->maximum() - height()) {
      appendTiles(built_ + kTilesPerPage);
    }
  });

  revisionListener_ = common::MessageOverrideStore::instance().revision().addListener([this] {
    refreshTexts();
    // The search is not run again, so an entry keeps its place even when its new text no longer
    // matches. Asking for as many tiles as before keeps a long list from shrinking under the user:
    // 120 built tiles stay 120.
    rebuildTiles(std::max(built_, kTilesPerPage));
  });
  TranslationSearchHistory& history = TranslationSearchHistory::instance();
  historyListener_ = history.searches().addListener([this] { rebuildRecentSearches(); });
  rebuildRecentSearches();
  runSearch();
}

std::vector<const TranslationCatalogEntry*> TranslationSearchView::results() const {
  std::vector<const TranslationCatalogEntry*> out;
  // These pointers lead into catalogue_, which no method changes after construction, so they hold
  // for as long as this view lives.
  for (std::size_t index : results_) out.push_back(&catalogue_[index]);
  return out;
}

std::vector<TranslationResultTile*> TranslationSearchView::tiles() const {
  std::vector<TranslationResultTile*> out;
  for (int i = 0; i < listLayout_->count(); ++i) {
    if (auto* tile = dynamic_cast<TranslationResultTile*>(listLayout_->itemAt(i)->widget())) out.push_back(tile);
  }
  return out;
}

void TranslationSearchView::setQuery(const QString& text) {
  field_->setText(text);
  field_->setCursorPosition(static_cast<int>(text.size()));
  // setText does not signal an unchanged text; the search still runs.
  runSearch();
}

void TranslationSearchView::openResult(std::size_t resultIndex) {
  // A tile keeps the index it was built with, so it is checked against the present results.
  if (resultIndex >= results_.size()) return;
  addTranslationSearch(TranslationSearchHistory::instance(), field_->text().toStdString());
  platform::runDetached(openTranslationEditSheet(this, catalogue_[results_[resultIndex]], locale_));
}

void TranslationSearchView::toggleExpanded(std::size_t resultIndex) {
  if (resultIndex >= results_.size()) return;
  const std::string id = catalogue_[results_[resultIndex]].id();
  // One entry at most is expanded. Toggling the open one closes it; toggling another moves the
  // expansion there. Storing the id and not the index lets it survive a new search that moves the
  // entry.
  expandedId_ = expandedId_ == id ? std::nullopt : std::optional<std::string>(id);
  rebuildTiles(std::max(built_, kTilesPerPage));
}

void TranslationSearchView::runSearch() {
  const TranslationSearchMatcher matcher(field_->text().toStdString());
  results_ = runTranslationSearch(matcher, catalogue_, [this](const TranslationCatalogEntry& entry) {
    return shownMessageText(entry, locale_);
  });
  recent_->setVisible(field_->text().isEmpty() && !TranslationSearchHistory::instance().searches().value().empty());
  updateCount();
  scroll_->verticalScrollBar()->setValue(0);
  rebuildTiles(kTilesPerPage);
}

void TranslationSearchView::updateCount() {
  // Blank input counts as no query, so the line gives the catalogue's size: a few spaces over 3000
  // texts show 3000.
  const bool querying = !base::trimmedText(field_->text().toStdString()).empty();
  const CardsTexts texts(this);
  count_->setText(qText(texts->translationEditorResults(
      static_cast<std::int64_t>(querying ? results_.size() : catalogue_.size()))));
}

void TranslationSearchView::refreshTexts() {
  const CardsTexts texts(this);
  intro_->setText(qText(texts->translationEditorIntro()));
  field_->setPlaceholderText(qText(texts->translationEditorSearchHint()));
  updateCount();
  rebuildRecentSearches();
}

void TranslationSearchView::rebuildTiles(std::size_t count) {
  while (QLayoutItem* item = listLayout_->takeAt(0)) {
    // A chevron tap gets here from inside one of these tiles, so they must outlive the current
    // event.
    discard(item->widget());
    delete item;
  }
  // appendTiles carries on from built_, so without this reset the first results would get no tile.
  built_ = 0;
  appendTiles(count);
}

void TranslationSearchView::appendTiles(std::size_t upTo) {
  // Callers may ask for more than there is: 80 wanted with 55 results gives 55.
  upTo = std::min(upTo, results_.size());
  for (; built_ < upTo; ++built_) {
    // A copy for the callbacks, since built_ moves on after this tile.
    const std::size_t resultIndex = built_;
    const TranslationCatalogEntry& entry = catalogue_[results_[resultIndex]];
    listLayout_->addWidget(new TranslationResultTile(
        entry, locale_, expandedId_ == entry.id(), [this, resultIndex] { openResult(resultIndex); },
        [this, resultIndex] { toggleExpanded(resultIndex); }, list_));
  }
}

void TranslationSearchView::rebuildRecentSearches() {
  // A widget accepts no second layout while it has one, so the old one goes first. Deleting it
  // leaves the child widgets alive, so they are discarded next. On the first call there is no
  // layout and the delete does nothing.
  delete recent_->layout();
  // Direct children suffice, as the chips go with their container. A chip's own delete button
  // leads here through the history listener, so its widget must not be deleted at once.
  for (QWidget* child : recent_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) discard(child);
  const std::vector<std::string>& searches = TranslationSearchHistory::instance().searches().value();
  const CardsTexts texts(this);
  auto* column = new QVBoxLayout(recent_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* header = new QHBoxLayout();
  header->addWidget(common::themedLabel(qText(texts->translationEditorRecentSearches()), recent_, 0.95, 700), 1);
  QPushButton* clearAll = translationTextButton(qText(texts->translationEditorClearHistory()), recent_);
  clearAll->setObjectName(QStringLiteral("clearHistory"));
  connect(clearAll, &QPushButton::clicked, this, [] { clearTranslationSearches(TranslationSearchHistory::instance()); });
  header->addWidget(clearAll);
  column->addLayout(header);
  auto* chips = new QWidget(recent_);
  auto* wrap = new common::WrapLayout(chips, 8, 8);
  const QString deleteTooltip = qText(texts.messages().message("action_clear"));
  for (const std::string& search : searches) {
    const QString text = qText(search);
    // The callbacks hold copies of the text, since the history it came from changes when a search
    // is removed.
    wrap->addWidget(new SearchChip(
        text, deleteTooltip, [this, text] { setQuery(text); },
        [search] { removeTranslationSearch(TranslationSearchHistory::instance(), search); }, chips));
  }
  column->addWidget(chips);
  // Repeats the test in runSearch because the history can change while the field holds text: Enter
  // adds a search, and the block must stay hidden then.
  recent_->setVisible(field_->text().isEmpty() && !searches.empty());
}

}  // namespace orvane::translation
