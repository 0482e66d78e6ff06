#pragma once

#include <QColor>
#include <QWidget>

namespace orvane::user_data {

// The editor's small progress ring: three quarters of a circle in a colour,
// centred in its square. It stands still, so that a page busy with a save
// or a lookup keeps no animation running.
class ProgressRing : public QWidget {
 public:
  ProgressRing(int size, double strokeWidth, QColor colour, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int size_;
  double strokeWidth_;
  QColor colour_;
};

}  // namespace orvane::user_data
