#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

class QGraphicsOpacityEffect;

namespace orvane::user_data {

// Shows its child once with a 220 ms ease-out: the child fades in and slides
// from 12 % of its width to the right into place. The child fills the view;
// the run starts when the view is made and stops with it.
class SlideInAppear : public QWidget {
 public:
  explicit SlideInAppear(QWidget* child, QWidget* parent = nullptr);

  static constexpr std::chrono::milliseconds kDuration{220};
  // Of the child's width, at the start.
  static constexpr double kStartOffset = 0.12;

  QWidget* child() const { return child_; }
  double progress() const { return animation_.value(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  QWidget* child_;
  QGraphicsOpacityEffect* fade_;
  platform::ui::Animation animation_;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::user_data
