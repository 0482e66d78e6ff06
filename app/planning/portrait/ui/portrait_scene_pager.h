#pragma once

#include <QStackedWidget>
#include <functional>

namespace orvane::planning {

// Pages side by side: a horizontal swipe of at least a sixth of the width
// moves to the next or the previous page and tells `onPage`.
class PortraitScenePager : public QStackedWidget {
 public:
  explicit PortraitScenePager(std::function<void(int)> onPage, QWidget* parent = nullptr);

  // Moves one page on (+1) or back (-1), within the pages.
  void step(int direction);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(int)> onPage_;
  double pressX_ = 0;
  bool pressed_ = false;
};

}  // namespace orvane::planning
