/*
 * Fills a scrolling column with the pinned cards and the chosen set's cards, and follows changes
 * of the display settings or of the choice. Both go through rebuild, which reads the board anew,
 * corrects the chosen index, updates the switcher and replaces the column's widgets only when the
 * list of card ids differs. A chip's click comes back through selectCardSet, so switcher and
 * column share one index.
 */
#include "home/front_page/ui/front_page_view.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/settings/display_settings.h"
#include "common/widgets/cards/tool_card_frame.h"
#include "common/widgets/controls/centred_scroll_column.h"
#include "common/widgets/controls/shared_controls.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/card_set_switcher.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"

namespace orvane::home {

bool showsInPlace(const std::string& cardId) {
  return cardId == "dayview" || cardId == "sun_moon" || cardId == "milky_way";
}

FrontPageView::FrontPageView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frontPage"));
  const std::int64_t stored = platform::Preferences::instance().getInt(kSelectedCardSetKey).value_or(0);
  // A negative value counts as 0; one past the board's end is caught in rebuild.
  selected_ = stored > 0 ? static_cast<std::size_t>(stored) : 0;
  switcher_ = new CardSetSwitcher([this](std::size_t index) { selectCardSet(index); });
  switcher_->setMaximumWidth(kMaxWidth);
  auto* column = new QWidget;
  column->setMaximumWidth(kMaxWidth);
  column_ = new QVBoxLayout(column);
  column_->setContentsMargins(12, 16, 12, 16);
  column_->setSpacing(12);

  QScrollArea* scroll = common::buildCentredScrollColumn(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Centred over the column and as wide as it.
  auto* switcherRow = new QHBoxLayout;
  switcherRow->addStretch(1);
  // The maximum width caps the large stretch, and the sides share what is left: a 920 px page
  // leaves 200 px on each side.
  switcherRow->addWidget(switcher_, 100);
  switcherRow->addStretch(1);
  layout->addLayout(switcherRow);
  layout->addWidget(scroll, 1);

  // Needs both layouts in place: showing a switcher that has no parent would open it as a window
  // of its own.
  rebuild();
  settingsListener_ = common::DisplaySettings::instance().addListener([this] { rebuild(); });
}

void FrontPageView::selectCardSet(std::size_t index) {
  if (index >= common::DisplaySettings::instance().frontPages().size()) return;
  selected_ = index;
  platform::Preferences::instance().setInt(kSelectedCardSetKey, static_cast<std::int64_t>(index));
  rebuild();
}

void FrontPageView::rebuild() {
  std::vector<std::string> ids;
  // Walks the catalogue list rather than the pinned set, which sorts by id, to keep catalogue
  // order.
  for (const std::string& id : allToolCardIds()) {
    if (isPinnedCard(id) && isUsableCard(id)) ids.push_back(id);
  }
  std::vector<CardSet> sets;
  for (const common::FrontPage& page : common::DisplaySettings::instance().frontPages()) sets.push_back(toCardSet(page));
  // A board that lost sets since the choice shows its first one.
  if (selected_ >= sets.size()) selected_ = 0;
  if (!sets.empty()) {
    const std::vector<std::string> cards = flattenCardIds(sets[selected_].items);
    ids.insert(ids.end(), cards.begin(), cards.end());
  }
  switcher_->setVisible(sets.size() > 1);
  switcher_->setSets(sets, selected_);
  // After a build the column holds at least the closing stretch, so a count of 0 means nothing was
  // built yet, and an empty id list still gets its first build. Unchanged ids keep their widgets
  // and the state in them.
  if (ids == shownIds_ && column_->count() > 0) return;
  shownIds_ = ids;

  while (QLayoutItem* item = column_->takeAt(0)) {
    // Deleting the layout item leaves its widget alive, so the widget is released separately; the
    // stretch has none.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (const std::string& id : shownIds_) {
    const ToolCardEntry* entry = findToolCard(id);
    if (entry == nullptr) continue;
    if (showsInPlace(id)) {
      QWidget* card = common::buildRoundedCard(entry->page());
      card->setObjectName(QString::fromStdString("frontPageCard." + id));
      // The card's frame shows the tool's release stage.
      platform::ui::provideScope(card, std::make_shared<common::ToolCardScope>(common::ToolCardScope{entry->releaseStatus}));
      column_->addWidget(card);
      continue;
    }
    auto* tile = new ToolCardTile(*entry);
    connect(tile, &QAbstractButton::clicked, this, [this, id] {
      if (auto* navigator = platform::ui::Navigator::rootOf(this)) {
        platform::runDetached(navigator->pushNamed(kToolCardRoute, {{"id", id}}));
      }
    });
    column_->addWidget(tile);
  }
  column_->addStretch(1);
}

}  // namespace orvane::home
