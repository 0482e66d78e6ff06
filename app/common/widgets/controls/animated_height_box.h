#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::common::inline widgets {

// A box that shows one content view at its natural height, anchored at the
// top and clipped, and moves its own height to a new content's height (or to
// the content's new height) over `duration` (180 ms unless given), easing
// out. The first content shows at once.
class AnimatedHeightBox : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kDuration{180};

  explicit AnimatedHeightBox(QWidget* parent = nullptr) : AnimatedHeightBox(kDuration, parent) {}
  AnimatedHeightBox(std::chrono::milliseconds duration, QWidget* parent);

  // Shows `content` (the box takes it) in place of the current one, which is deleted.
  void setContent(QWidget* content);
  QWidget* content() const { return content_; }
  // The height the box is moving to.
  int targetHeight() const { return to_; }
  bool isAnimating() const { return motion_.isAnimating(); }

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int naturalHeight() const;
  void follow(bool animate);
  void placeContent();
  void showHeight(int height);

  QPointer<QWidget> content_;
  platform::ui::Animation motion_;
  platform::ListenerHandle tick_;
  int from_ = 0;
  int to_ = 0;
};

}  // namespace orvane::common::widgets
