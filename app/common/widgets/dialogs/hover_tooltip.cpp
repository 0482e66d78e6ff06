/*
 * Shows a bubble over a widget after the mouse rests on it or a finger or stylus presses it long
 * enough. An event filter on the widget starts and cancels three timers, for showing, hiding and
 * long press, and these lead to show() and hide(). A shared pointer to the current tooltip keeps
 * one bubble up at a time, since showing one hides the other. Without a tooltip host the filter
 * does nothing, and the standard tooltip appears.
 */
#include "common/widgets/dialogs/hover_tooltip.h"

#include <QEvent>
#include <QInputDevice>
#include <QLineF>
#include <QPointerEvent>
#include <QWidget>

#include "common/widgets/dialogs/tooltip_bubble.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/scope.h"

namespace orvane::common::inline widgets {

namespace {

// Returned by reference, so callers assign through it; null means no tooltip is current.
HoverTooltip*& currentTooltip() {
  static HoverTooltip* tooltip = nullptr;
  return tooltip;
}

std::chrono::microseconds micros(std::chrono::milliseconds value) { return value; }

// Touch and stylus presses (also the mouse events made from them) go to the
// long-press recogniser; a real mouse hovers.
bool isFingerOrStylus(const QPointerEvent* event) {
  // An event without a device is treated as a mouse.
  const QInputDevice* device = event->device();
  return device != nullptr && device->type() != QInputDevice::DeviceType::Mouse &&
         device->type() != QInputDevice::DeviceType::TouchPad;
}

}  // namespace

bool hasTooltipHost(const QWidget* widget) { return platform::ui::findScope<TooltipHost>(widget) != nullptr; }

HoverTooltip* HoverTooltip::current() { return currentTooltip(); }

// The child is also the QObject parent, so the tooltip is deleted with it.
HoverTooltip::HoverTooltip(QWidget* child, QString message, HoverTooltipStyle style)
    : QObject(child), child_(child), message_(std::move(message)), style_(style) {
  // Without this attribute Qt would not deliver touch events to the child.
  child->setAttribute(Qt::WA_AcceptTouchEvents);
  child->installEventFilter(this);
}

HoverTooltip::~HoverTooltip() { disposeHoverTooltip(); }

// Goes further than hide() by stopping a pending long press too. The timers' callbacks capture
// this object, so they must be gone before it is.
void HoverTooltip::disposeHoverTooltip() {
  showTimer_.remove();
  hideTimer_.remove();
  longPressTimer_.remove();
  if (currentTooltip() == this) currentTooltip() = nullptr;
  if (portal_.isMounted()) portal_.remove();
  portal_ = {};
}

void HoverTooltip::show() {
  if (!child_ || !child_->isVisible()) return;
  platform::ui::OverlayHost* overlay = platform::ui::OverlayHost::of(child_);
  if (overlay == nullptr) return;
  // The other tooltip clears the shared pointer as it hides, so this one is entered only
  // afterwards.
  if (HoverTooltip* shown = currentTooltip(); shown != nullptr && shown != this) shown->hide();
  currentTooltip() = this;
  // Already showing: a second call, such as a long press after hovering, must not add another
  // layer.
  if (portal_.isMounted()) return;
  auto* layer = new TooltipBubbleLayer(child_, message_);
  layer->bubble()->setDecorated(style_.decorated);
  portal_ = overlay->insert(layer, platform::ui::OverlayPlacement::fill());
}

// Cancels a pending show as well, so a pointer that leaves before the wait is over brings up no
// bubble. A long press in progress is left running.
void HoverTooltip::hide() {
  showTimer_.remove();
  hideTimer_.remove();
  shownByLongPress_ = false;
  if (currentTooltip() == this) currentTooltip() = nullptr;
  if (portal_.isMounted()) portal_.remove();
  portal_ = {};
}

void HoverTooltip::onLongPress() {
  longPressTimer_.remove();
  if (!child_ || !child_->isVisible()) return;
  platform::services::playHaptic(platform::services::HapticKind::light);
  // A hide still pending from an earlier long press would otherwise close this bubble early.
  hideTimer_.remove();
  shownByLongPress_ = true;
  show();
}

void HoverTooltip::releasePointer() {
  longPressTimer_.remove();
  // A short tap ends here: its timer was cancelled before firing, so there is no bubble to take
  // down.
  if (!shownByLongPress_) return;
  // The bubble stays for a while after the finger lifts, so it can still be read.
  hideTimer_ = platform::ui::AnimationClock::current().callAfter(micros(kLongPressHideDelay), [this] { hide(); });
}

// Watches the child's events without consuming them, except for ToolTip, so the child still reacts
// to clicks and touches.
bool HoverTooltip::eventFilter(QObject*, QEvent* event) {
  // The host may be gone (the view moved out of the workspace): then the
  // standard tooltip applies and this one stays out of the way.
  if (!hasTooltipHost(child_)) return false;
  switch (event->type()) {
    case QEvent::Enter:
      showTimer_ = platform::ui::AnimationClock::current().callAfter(micros(style_.wait), [this] {
        showTimer_.remove();
        show();
      });
      break;
    case QEvent::Leave:
      hide();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress: {
      auto* pointer = static_cast<QPointerEvent*>(event);
      if (!isFingerOrStylus(pointer)) {
        // A mouse press hides the bubble and also cancels one that is still waiting to show.
        hide();
      } else if (!longPressTimer_.active()) {
        pressPosition_ = pointer->points().isEmpty() ? QPointF() : pointer->points().first().globalPosition();
        longPressTimer_ = platform::ui::AnimationClock::current().callAfter(micros(platform::ui::kLongPressTimeout),
                                                                            [this] { onLongPress(); });
      }
      break;
    }
    case QEvent::MouseMove:
    case QEvent::TouchUpdate:
    case QEvent::TabletMove: {
      // A finger that travels is a drag, not a long press.
      auto* pointer = static_cast<QPointerEvent*>(event);
      // The distance is measured from where the press began, not from the last move, so slow drift
      // adds up and ends the long press too.
      if (longPressTimer_.active() && isFingerOrStylus(pointer) && !pointer->points().isEmpty() &&
          QLineF(pressPosition_, pointer->points().first().globalPosition()).length() > platform::ui::kTouchSlop) {
        longPressTimer_.remove();
      }
      break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletRelease:
      // A mouse release needs nothing, since the press already hid the bubble.
      if (isFingerOrStylus(static_cast<QPointerEvent*>(event))) releasePointer();
      break;
    case QEvent::ToolTip:
      return true;  // the bubble stands in for the standard tooltip
    default:
      break;
  }
  return false;
}

}  // namespace orvane::common::widgets
