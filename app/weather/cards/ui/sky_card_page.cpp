#include "weather/cards/ui/sky_card_page.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/controls/centred_scroll_column.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"

namespace orvane::weather {

SkyCardPage::SkyCardPage(std::string titleKey, std::function<QWidget*()> buildCard, QWidget* parent)
    : QWidget(parent), titleKey_(std::move(titleKey)), buildCard_(std::move(buildCard)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

bool SkyCardPage::event(QEvent* event) {
  // Shown, the page stands in the tree that provides its messages.
  if (!built_ && event->type() == QEvent::Show) build();
  return QWidget::event(event);
}

void SkyCardPage::build() {
  built_ = true;
  auto* column = new QWidget;
  column->setMaximumWidth(kMaxCardWidth);
  column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(12, 0, 12, 16);
  columnLayout->addWidget(common::buildRoundedCard(buildCard_()));
  columnLayout->addStretch(1);

  QScrollArea* scroll = common::buildCentredScrollColumn(column);

  layout()->addWidget(new common::ToolPageScaffold(
      {.title = common::viewMessage(this, titleKey_), .body = scroll}));
}

}  // namespace orvane::weather
