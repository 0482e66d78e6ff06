/*
 * Holds a panel's state and decides whose reports may change it, by comparing each caller's
 * generation with the latest one claimed. Layout updates arrive directly and rebuild a shown panel
 * after the frame; position reports are queued by scheduleAnchorReport and rebuild it as they run.
 * Queued callbacks that use the controller check alive_ first, since it may be destroyed before
 * they run.
 */
#include "common/widgets/panes/floating_panel_controller.h"

#include <QPointer>
#include <QWidget>

#include "common/widgets/panes/floating_panel_anchor.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

namespace {

void afterFrame(std::function<void()> callback) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback(std::move(callback));
  frames.scheduleFrame();
}

}  // namespace

FloatingPanelController::~FloatingPanelController() {
  handle.remove();
  if (overlayEntry) overlayEntry->entry.remove();
}

// The first claim gets 1; a second gets 2, and from then on calls with 1 are ignored.
int FloatingPanelController::claimPanel() { return ++ownerGeneration; }

void FloatingPanelController::releasePanel(int generation) {
  if (generation != ownerGeneration) return;
  open = false;
  closePanel();
}

void FloatingPanelController::closePanel() {
  handle.remove();
  messageKey.reset();
  if (!overlayEntry) return;
  // Removed once the frame is over, so a panel closing from its own button
  // handler is not deleted under it.
  afterFrame([entry = overlayEntry->entry] { entry.remove(); });
  // The callback holds its own copy of the entry, so a new panel can be stored here before the old
  // one leaves the overlay.
  overlayEntry.reset();
}

void FloatingPanelController::updatePanelLayout(int generation, QSizeF size, bool isOpen, double inset) {
  if (generation != ownerGeneration) return;
  anchorSize = size;
  bottomInset = inset;
  open = isOpen;
  if (!open) {
    closePanel();
  } else if (overlayEntry) {
    rebuildAfterFrame();
  }
}

void FloatingPanelController::reportAnchorPosition(int generation, QPointF offset) {
  if (generation != ownerGeneration || !open || positionLocked) return;
  anchorOffset = offset;
  if (overlayEntry && overlayEntry->rebuild) overlayEntry->rebuild();
}

void FloatingPanelController::pinAnchorOffset(QPointF offset) {
  positionLocked = true;
  anchorOffset = offset;
  if (overlayEntry) rebuildAfterFrame();
}

void FloatingPanelController::scheduleAnchorReport(FloatingPanelAnchor& anchor) {
  afterFrame([this, alive = std::weak_ptr<int>(alive_), anchor = QPointer<FloatingPanelAnchor>(&anchor)] {
    if (alive.expired() || !anchor) return;
    QWidget* area = anchor->area();
    if (area == nullptr || !area->isVisible() || area->width() <= 0 || area->height() <= 0) return;
    // The anchor may have moved to another controller meanwhile.
    if (&anchor->controller() != this) return;
    // Claim and offset are read now, not when the report was queued, so several moves within a
    // frame report the final position.
    reportAnchorPosition(anchor->claim(), anchor->windowOffset());
  });
}

void FloatingPanelController::rebuildAfterFrame() {
  // Callers must check that overlayEntry is set, as it is dereferenced here. The copied entry is
  // compared later, so a request made for a closed panel does not rebuild its successor.
  afterFrame([this, alive = std::weak_ptr<int>(alive_), entry = overlayEntry->entry] {
    if (alive.expired()) return;
    if (overlayEntry && overlayEntry->entry == entry && overlayEntry->rebuild) overlayEntry->rebuild();
  });
}

FloatingPanelController* floatingPanelControllerOf(const QWidget* context) {
  if (context == nullptr) return nullptr;
  const auto* scope = platform::ui::findScope<FloatingPanelScope>(context);
  return scope != nullptr ? scope->controller : nullptr;
}

}  // namespace orvane::common::widgets
