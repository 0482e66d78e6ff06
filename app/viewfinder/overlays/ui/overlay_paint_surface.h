#pragma once

#include <QPainter>
#include <QSizeF>
#include <QWidget>
#include <functional>

namespace orvane::viewfinder {

// Paints one overlay over a surface of the given size (logical pixels).
using OverlayPaint = std::function<void(QPainter& painter, QSizeF size)>;

// A transparent surface that fills the room it is given (it prefers no size
// of its own and grows in both directions) and paints with its overlay
// painter. Touches pass through it to the scene below.
class OverlayPaintSurface : public QWidget {
 public:
  explicit OverlayPaintSurface(OverlayPaint paint, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(0, 0); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  OverlayPaint paint_;
};

}  // namespace orvane::viewfinder
