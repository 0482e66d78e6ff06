#include "common/widgets/controls/input_shield.h"

namespace orvane::common::inline widgets {

bool isUserInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

InputShield::InputShield(QWidget* parent, bool takesFocus) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  if (takesFocus) setFocusPolicy(Qt::StrongFocus);
}

bool InputShield::event(QEvent* event) {
  if (!isUserInputEvent(event->type())) return QWidget::event(event);
  event->accept();
  return true;
}

}  // namespace orvane::common::widgets
