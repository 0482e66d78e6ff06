#pragma once

#include <QVBoxLayout>
#include <functional>

#include "common/widgets/device/device_buttons.h"

namespace orvane::planning {

// A tappable area around a column of views: a press shows an ink ripple in
// its rounded shape, a tap calls `onTap`. Framed, it also has the surface-alt
// fill and a 1-unit border line.
class InkFrame : public common::InkButton {
 public:
  struct Look {
    bool framed = false;
    double radius = 8;
    QMargins padding{};
  };

  InkFrame(std::function<void()> onTap, Look look, QWidget* parent = nullptr);

  // The column the frame's content goes into.
  QVBoxLayout* column() const { return column_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
  QVBoxLayout* column_;
};

}  // namespace orvane::planning
