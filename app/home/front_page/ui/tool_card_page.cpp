#include "home/front_page/ui/tool_card_page.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_share_button.h"
#include "common/widgets/cards/tool_card_frame.h"
#include "common/widgets/controls/centred_scroll_column.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "home/front_page/tool_card_entry.h"
#include "platform/ui/scope.h"

namespace orvane::home {

ToolCardPage::ToolCardPage(const ToolCardEntry& entry, QWidget* parent) : QWidget(parent), entry_(entry) {
  setObjectName(QString::fromStdString("toolCardPage." + entry.id));
  // The card frames inside show the tool's release stage.
  platform::ui::provideScope(this, std::make_shared<common::ToolCardScope>(common::ToolCardScope{entry.releaseStatus}));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

const std::string& ToolCardPage::cardId() const { return entry_.id; }

bool ToolCardPage::event(QEvent* event) {
  if (body_ == nullptr && event->type() == QEvent::Show) build();
  if (scaffold_ != nullptr && event->type() == QEvent::LanguageChange) {
    scaffold_->setTitle(QString::fromStdString(entry_.title(*common::appLocalizationsOf(this))));
  }
  return QWidget::event(event);
}

void ToolCardPage::build() {
  body_ = entry_.page();
  auto* column = new QWidget;
  column->setMaximumWidth(kMaxWidth);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(12, 0, 12, 16);
  QWidget* card = common::buildRoundedCard(body_);
  columnLayout->addWidget(card);
  columnLayout->addStretch(1);

  QScrollArea* scroll = common::buildCentredScrollColumn(column);

  const auto messages = common::appLocalizationsOf(this);
  // The card's share button: this page shows one card, shared at once.
  shareButton_ = new common::CardShareButton({entry_.id}, entry_.id);
  shareButton_->setObjectName(QStringLiteral("toolCardShare"));
  scaffold_ = new common::ToolPageScaffold(
      {.title = QString::fromStdString(entry_.title(*messages)), .body = scroll, .actions = {shareButton_}});
  layout()->addWidget(scaffold_);
  // A page that stands in cards of its own is not framed a second time. Pages
  // build their views when first shown, which the scaffold's queued show just
  // posted does; this check is queued after it, before the first paint.
  QMetaObject::invokeMethod(
      this,
      [this, column, card] {
        if (body_->findChild<common::ToolCardFrame*>() == nullptr) return;
        auto* columnLayout = static_cast<QVBoxLayout*>(column->layout());
        delete columnLayout->replaceWidget(card, body_);
        delete card;
      },
      Qt::QueuedConnection);
}

}  // namespace orvane::home
