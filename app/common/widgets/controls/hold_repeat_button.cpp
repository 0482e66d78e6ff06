#include "common/widgets/controls/hold_repeat_button.h"

#include <QEvent>

namespace orvane::common::inline widgets {

HoldRepeatButton::HoldRepeatButton(const QString& text, std::function<void()> action, QWidget* parent,
                                   std::chrono::milliseconds interval)
    : QPushButton(text, parent), action_(std::move(action)) {
  repeat_.setInterval(interval);
  connect(this, &QPushButton::pressed, this, [this] {
    if (action_) action_();
    repeat_.start();
  });
  connect(this, &QPushButton::released, this, [this] { stopHoldRepeat(); });
  connect(&repeat_, &QTimer::timeout, this, [this] { repeatOnce(); });
}

void HoldRepeatButton::stopHoldRepeat() {
  if (repeat_.isActive()) repeat_.stop();
}

void HoldRepeatButton::repeatOnce() {
  if (!isEnabled() || !isVisible()) {
    stopHoldRepeat();
    return;
  }
  if (action_) action_();
}

void HoldRepeatButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) stopHoldRepeat();
  QPushButton::changeEvent(event);
}

void HoldRepeatButton::hideEvent(QHideEvent* event) {
  stopHoldRepeat();
  QPushButton::hideEvent(event);
}

}  // namespace orvane::common::widgets
