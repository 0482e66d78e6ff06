/*
 * Creates, keeps or removes the menu button according to what the enclosing workspace scope
 * offers, and resizes the slot to match.
 */
#include "home/shell/ui/workspace_menu_button_slot.h"

#include <QEvent>

#include "home/shell/home_workspace_scope.h"
#include "platform/ui/scope.h"

namespace orvane::home {

WorkspaceMenuButtonSlot::WorkspaceMenuButtonSlot(int bottomGap, QWidget* parent)
    : QWidget(parent), bottomGap_(bottomGap) {
  refresh();
}

bool WorkspaceMenuButtonSlot::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) refresh();
  return QWidget::event(event);
}

void WorkspaceMenuButtonSlot::refresh() {
  const HomeWorkspaceScope* workspace = platform::ui::findScope<HomeWorkspaceScope>(this);
  const bool offered = workspace != nullptr && workspace->splitPossible && workspace->buildWorkspaceMenuButton;
  if (!offered) {
    // Deleted later, so a refresh set off by the button's own click does not destroy it while it
    // is still handling that click.
    if (button_) button_->deleteLater();
    button_ = nullptr;
    setFixedSize(0, 0);
    return;
  }
  // A button that is still there is reused, so repeated shows do not build a second one.
  if (!button_) {
    button_ = workspace->buildWorkspaceMenuButton(this);
    button_->setGeometry(0, 0, kButtonSize, kButtonSize);
    button_->show();
  }
  setFixedSize(kButtonSize, kButtonSize + bottomGap_);
}

}  // namespace orvane::home
