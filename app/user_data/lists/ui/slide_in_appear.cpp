/*
 * Moves and fades one child from a single animation value. Each tick and each resize runs place,
 * which works out opacity and position afresh from that value, so a resize in mid-run keeps the
 * child in step with the new width.
 */
#include "user_data/lists/ui/slide_in_appear.h"

#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace orvane::user_data {

SlideInAppear::SlideInAppear(QWidget* child, QWidget* parent)
    : QWidget(parent),
      child_(child),
      fade_(new QGraphicsOpacityEffect(this)),
      animation_({.duration = kDuration, .curve = platform::ui::curves::easeOutCubic}) {
  setObjectName(QStringLiteral("slideInAppear"));
  child_->setParent(this);
  child_->setGraphicsEffect(fade_);
  listener_ = animation_.addListener([this] { place(); });
  place();
  animation_.forward();
}

void SlideInAppear::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void SlideInAppear::place() {
  const double t = animation_.value();
  fade_->setOpacity(std::clamp(t, 0.0, 1.0));
  // Once in place the effect is dropped, so the child paints as usual.
  if (t >= 1.0) fade_->setEnabled(false);
  // At a width of 400 the child starts 48 px to the right and is 24 px away at a value of 0.5.
  const int offset = static_cast<int>(std::lround((1.0 - t) * kStartOffset * width()));
  child_->setGeometry(offset, 0, width(), height());
}

}  // namespace orvane::user_data
