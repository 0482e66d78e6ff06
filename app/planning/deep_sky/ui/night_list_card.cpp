#include "planning/deep_sky/ui/night_list_card.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"

namespace orvane::planning {
namespace {

constexpr int kPreferredWidth = 560;

}  // namespace

NightListCard::NightListCard(const char* objectName, const char* contentName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget;
  content_->setObjectName(contentName);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  outer->addWidget(common::buildRoundedCard(content_, this));
}

void NightListCard::changeEvent(QEvent* event) {
  // New messages, or a first parent that provides them: every text is
  // written again.
  if (event->type() == QEvent::LanguageChange || event->type() == QEvent::ParentChange) scheduleLayout();
  QWidget::changeEvent(event);
}

void NightListCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built inside a page that was placed under the messages later.
  if (!messages_) scheduleLayout();
}

QSize NightListCard::sizeHint() const {
  const QSize hint = QWidget::sizeHint();
  return {std::max(hint.width(), kPreferredWidth), hint.height()};
}

void NightListCard::scheduleLayout() {
  // Notifications come in bursts (time, place, the finished load); the next
  // turn of the loop lays out once for all.
  if (layoutPending_) return;
  layoutPending_ = true;
  QTimer::singleShot(0, this, [this] {
    layoutPending_ = false;
    layOutNow();
  });
}

void NightListCard::layOutNow() {
  // A card made before it is placed lays out once it sits under the messages.
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(this);
  if (scope == nullptr) return;
  const bool newMessages = messages_ != scope->cards();
  messages_ = scope->cards();
  layOut(newMessages);
}

}  // namespace orvane::planning
