#include "home/front_page/ui/front_page_view.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "common/settings/display_settings.h"
#include "common/widgets/cards/tool_card_frame.h"
#include "common/widgets/controls/centred_scroll_column.h"
#include "common/widgets/controls/shared_controls.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/scope.h"

namespace orvane::home {

bool showsInPlace(const std::string& cardId) {
  return cardId == "dayview" || cardId == "sun_moon" || cardId == "milky_way";
}

FrontPageView::FrontPageView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frontPage"));
  auto* column = new QWidget;
  column->setMaximumWidth(kMaxWidth);
  column_ = new QVBoxLayout(column);
  column_->setContentsMargins(12, 16, 12, 16);
  column_->setSpacing(12);

  QScrollArea* scroll = common::buildCentredScrollColumn(column);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);

  rebuild();
  settingsListener_ = common::DisplaySettings::instance().addListener([this] { rebuild(); });
}

void FrontPageView::rebuild() {
  std::vector<std::string> ids;
  for (const std::string& id : allToolCardIds()) {
    if (isPinnedCard(id) && isUsableCard(id)) ids.push_back(id);
  }
  const auto& board = common::DisplaySettings::instance().frontPages();
  if (!board.empty()) {
    const std::vector<std::string> cards = flattenCardIds(toCardSet(board.front()).items);
    ids.insert(ids.end(), cards.begin(), cards.end());
  }
  if (ids == shownIds_ && column_->count() > 0) return;
  shownIds_ = ids;

  while (QLayoutItem* item = column_->takeAt(0)) {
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
