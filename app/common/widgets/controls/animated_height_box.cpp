#include "common/widgets/controls/animated_height_box.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

namespace orvane::common::inline widgets {

AnimatedHeightBox::AnimatedHeightBox(std::chrono::milliseconds duration, QWidget* parent)
    : QWidget(parent), motion_(platform::ui::Motion{duration, platform::ui::curves::easeOutCubic}) {
  setObjectName("animated_height_box");
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFixedHeight(0);
  tick_ = motion_.addListener([this] { showHeight(static_cast<int>(std::lround(from_ + (to_ - from_) * motion_.value()))); });
}

void AnimatedHeightBox::setContent(QWidget* content) {
  const bool first = content_ == nullptr;
  if (content_ != nullptr) {
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  if (content_ != nullptr) {
    content_->setParent(this);
    content_->show();
  }
  follow(!first);
}

int AnimatedHeightBox::naturalHeight() const {
  if (content_ == nullptr) return 0;
  const int forWidth = content_->hasHeightForWidth() && width() > 0 ? content_->heightForWidth(width()) : -1;
  if (forWidth >= 0) return forWidth;
  return std::max(content_->sizeHint().expandedTo(content_->minimumSizeHint()).expandedTo(content_->minimumSize()).height(), 0);
}

void AnimatedHeightBox::follow(bool animate) {
  const int target = naturalHeight();
  placeContent();
  if (target == to_ && (motion_.isAnimating() || height() == to_)) return;
  from_ = height();
  to_ = target;
  if (!animate) {
    motion_.setValue(1);
    showHeight(to_);
    return;
  }
  motion_.setValue(0);
  motion_.forward();
}

void AnimatedHeightBox::showHeight(int height) {
  setFixedHeight(height);
  // Now, not only when the surrounding layout next runs.
  resize(width(), height);
}

void AnimatedHeightBox::placeContent() {
  if (content_ != nullptr) content_->setGeometry(0, 0, width(), std::max(naturalHeight(), 0));
}

bool AnimatedHeightBox::event(QEvent* event) {
  // The content's size hint changed (its own layout, or its limits).
  if (event->type() == QEvent::LayoutRequest) follow(true);
  return QWidget::event(event);
}

void AnimatedHeightBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width can give the content another height.
  if (naturalHeight() != to_) {
    follow(false);
  } else {
    placeContent();
  }
}

}  // namespace orvane::common::widgets
