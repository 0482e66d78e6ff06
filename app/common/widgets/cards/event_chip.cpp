#include "common/widgets/cards/event_chip.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

// Sees the chip's presses before the gesture tracker takes them, for the tint.
class EventChip::PressWatcher : public QObject {
 public:
  explicit PressWatcher(EventChip* chip) : QObject(chip), chip_(chip) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::TouchBegin:
        setPressed(true);
        break;
      case QEvent::MouseButtonRelease:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
        setPressed(false);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void setPressed(bool pressed) {
    if (chip_->pressed_ == pressed) return;
    chip_->pressed_ = pressed;
    chip_->update();
  }

  EventChip* chip_;
};

QColor eventChipOverlayColour(const QColor& accentSoft, bool pressed, bool hoveredOrFocused) {
  if (!pressed && !hoveredOrFocused) return Qt::transparent;
  QColor colour = accentSoft;
  colour.setAlphaF(pressed ? 0.42 : 0.22);
  return colour;
}

EventChip::EventChip(QWidget* content, Actions actions, QMargins padding, QWidget* parent)
    : QWidget(parent), content_(content), actions_(std::move(actions)), gestures_(new platform::ui::GestureTracker(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(padding);
  layout->addWidget(content_);
  content_->setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  gestures_->onTap([this](QPointF) {
    if (actions_.onTap) actions_.onTap();
  });
  gestures_->onLongPress([this](QPointF) {
    pressed_ = false;
    update();
    if (actions_.onLongPress) actions_.onLongPress();
  });
  // Installed after the tracker, so it sees each press first.
  installEventFilter(new PressWatcher(this));
  platform::ui::Theme::repaintOnChange(this);
}

QColor EventChip::overlayColour() const {
  return eventChipOverlayColour(platform::ui::Theme::of(this).colors().accentSoft, pressed_,
                                hovered_ || (keyboardFocus_ && hasFocus()));
}

void EventChip::paintEvent(QPaintEvent*) {
  const QColor overlay = overlayColour();
  if (overlay.alpha() == 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.fillPath(shape, overlay);
}

void EventChip::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
      actions_.onTap) {
    actions_.onTap();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool EventChip::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
      hovered_ = true;
      update();
      break;
    case QEvent::HoverLeave:
      hovered_ = false;
      pressed_ = false;
      update();
      break;
    case QEvent::FocusIn: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
      update();
      break;
    }
    case QEvent::FocusOut:
      keyboardFocus_ = false;
      update();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

}  // namespace orvane::common::widgets
