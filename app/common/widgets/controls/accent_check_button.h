#pragma once

#include <QWidget>
#include <functional>

namespace orvane::common::inline widgets {

// The confirm button beside an entry field: a 20 px check in the on-accent
// colour on a 40 × 40 accent box with rounded corners; a click calls `onTap`.
class AccentCheckButton : public QWidget {
 public:
  AccentCheckButton(std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

}  // namespace orvane::common::inline widgets
