/*
 * Puts a sheet's content in a layout and covers it with a shield whenever its handle is not the
 * registry's top one. The constructor settles on a handle, provides it as a scope and listens to
 * the registry. Each notification runs refresh, which works out active_ again and shows or hides
 * the shield.
 */
#include "common/widgets/sheets/open_sheet_handle_scope.h"

#include <QEvent>
#include <QMouseEvent>
#include <QApplication>
#include <QVBoxLayout>

#include "common/widgets/controls/input_shield.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

OpenSheetHandleScope::OpenSheetHandleScope(OpenSheetHandlePtr handle, QWidget* child, QWidget* parent, bool modal)
    : QWidget(parent), handle_(std::move(handle)), child_(child) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child_);
  // Lies over the content while it is not on top and takes its input.
  shield_ = new InputShield(this, /*takesFocus=*/true);
  shield_->hide();
  // An enclosing scope already marks the layer this content belongs to.
  if (!handle_ && parent && !platform::ui::findScope<OpenSheetHandle>(parent)) {
    if (OpenSheetRegistry* registry = openSheetRegistry(parent)) {
      handle_ = registerOpenSheet(*registry, modal);
      ownsHandle_ = true;
    }
  }
  // Without a handle refresh must not run: it would count null as not on top and block the
  // content.
  if (!handle_) return;
  platform::ui::provideScope(this, std::shared_ptr<OpenSheetHandle>(handle_));
  if (OpenSheetRegistry* registry = handle_->registry) {
    registryListener_ = registry->addListener([this] { refresh(); });
  }
  // The registration above may have notified before the listener was added, so the first state is
  // worked out here.
  refresh();
}

OpenSheetHandleScope::~OpenSheetHandleScope() {
  // The listener goes first, since releasing the handle notifies the registry and would call
  // refresh on a scope being destroyed.
  registryListener_.remove();
  if (!handle_) return;
  platform::ui::withdrawScope<OpenSheetHandle>(this);
  if (ownsHandle_) releaseOpenSheetHandle(handle_);
}

QSize OpenSheetHandleScope::sizeHint() const { return child_->sizeHint(); }

QSize OpenSheetHandleScope::minimumSizeHint() const { return child_->minimumSizeHint(); }

bool OpenSheetHandleScope::hasHeightForWidth() const { return child_->hasHeightForWidth(); }

int OpenSheetHandleScope::heightForWidth(int width) const { return child_->heightForWidth(width); }

void OpenSheetHandleScope::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The shield is not in the layout, so it has to be sized by hand.
  shield_->setGeometry(rect());
}

void OpenSheetHandleScope::refresh() {
  active_ = isTopOpenSheet(handle_);
  shield_->setGeometry(rect());
  shield_->setVisible(!active_);
  if (!active_) {
    shield_->raise();
    // Focus moves only when it lies inside the covered content; focus elsewhere, as in a newer
    // sheet, is left alone.
    if (child_->isAncestorOf(QApplication::focusWidget())) shield_->setFocus();
  }
}

}  // namespace orvane::common::widgets
