#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::planning {

// A centred row of page dots: the current one 18 wide in the accent colour,
// the others 5 wide in the dim colour at 28 %; a change of page moves width
// and colour over 200 ms.
class PageDots : public QWidget {
 public:
  PageDots(int count, int current, QWidget* parent = nullptr);

  int count() const { return count_; }
  int current() const { return current_; }
  void setCurrent(int index);
  // The width a dot has on screen now.
  double dotWidth(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int count_;
  int current_;
  int previous_;
  platform::ui::Animation change_{{.duration = std::chrono::milliseconds(200)}};
  platform::ListenerHandle changing_;
};

}  // namespace orvane::planning
