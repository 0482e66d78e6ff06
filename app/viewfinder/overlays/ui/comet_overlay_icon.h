#pragma once

#include <QColor>
#include <QWidget>

namespace orvane::viewfinder {

// The comet row's icon of the overlay lists: the overlay symbol in its comet
// form, filling a square of `size` pixels in `colour`.
class CometOverlayIcon : public QWidget {
 public:
  CometOverlayIcon(double size, QColor colour, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double size_;
  QColor colour_;
};

}  // namespace orvane::viewfinder
