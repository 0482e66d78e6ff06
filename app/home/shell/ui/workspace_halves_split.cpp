/*
 * Places two widgets and a divider by a single share of the width. While a drag runs,
 * dragFraction_ holds the share and overrides the stored one; the end of the drag stores it and a
 * reset clears both. Each of these steps, like a resize, ends in relayOut(), which computes the
 * geometry anew.
 */
#include "home/shell/ui/workspace_halves_split.h"

#include <QResizeEvent>
#include <algorithm>

#include "home/shell/side_pane.h"
#include "home/shell/ui/split_divider.h"
#include "home/shell/workspace_pane_geometry.h"
#include "platform/ui/route.h"

namespace orvane::home {

WorkspaceHalvesSplit::WorkspaceHalvesSplit(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), first_(first), second_(second) {
  setObjectName("workspace_halves_split");
  first->setParent(this);
  second->setParent(this);
  divider_ = new SplitDivider({.dragUpdate = [this](QPointF at) { dragDivider(at); },
                               .dragEnd = [this] { endDividerDrag(); },
                               .reset = [this] { resetDivider(); }},
                              this);
  // The divider must exist by now, since relayOut() uses it without a null check.
  relayOut();
}

void WorkspaceHalvesSplit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayOut();
}

void WorkspaceHalvesSplit::relayOut() {
  const map::SurfaceSize size{static_cast<double>(width()), static_cast<double>(height())};
  geometry_ = computeSplitGeometry(size, {}, dragFraction_ ? dragFraction_ : loadSplitFraction());
  if (first_) first_->setGeometry(toQRect(geometry_.mapRect));
  if (second_) second_->setGeometry(toQRect(geometry_.paneRect));
  divider_->place(geometry_.dividerRect, geometry_.axis);
  // The divider's touch area can overlap both halves, so it has to lie above them to receive
  // presses there.
  divider_->raise();
}

void WorkspaceHalvesSplit::dragDivider(QPointF globalPosition) {
  // Guards the division by the width below.
  if (width() <= 0) return;
  // On a width of 1000, a pointer at x 250 gives 0.25, and one left of the widget gives 0.
  dragFraction_ = std::clamp(mapFromGlobal(globalPosition).x() / width(), 0.0, 1.0);
  relayOut();
}

void WorkspaceHalvesSplit::endDividerDrag() {
  // An end without any drag update must not overwrite the stored share.
  if (!dragFraction_) return;
  // Saved before the drag share is cleared, because relayOut() then goes back to the stored one.
  saveSplitFraction(*dragFraction_);
  dragFraction_.reset();
  relayOut();
}

void WorkspaceHalvesSplit::resetDivider() {
  dragFraction_.reset();
  saveSplitFraction(std::nullopt);
  relayOut();
}

bool workspaceSplitAvailable(const QWidget* context) {
  return context != nullptr && context->width() >= kWorkspaceSplitMinWidth &&
         context->height() >= kWorkspaceSplitMinHeight;
}

QWidget* buildWorkspaceSplit(const QWidget* context, QWidget* first, QWidget* second) {
  // On this path neither half has been given a new parent, so the caller can still place them
  // itself.
  if (!workspaceSplitAvailable(context)) return nullptr;
  return new WorkspaceHalvesSplit(first, second);
}

}  // namespace orvane::home
