#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace orvane::map {

// Draws a scale bar: a line `width` px long with end ticks along the bottom
// of its slot and the label above its left end, with a light halo so it
// reads over any map.
class ScaleBarPainter {
 public:
  ScaleBarPainter(QString label, double width) : label_(std::move(label)), width_(width) {}

  // The bar's line lies `bottomGap` px above the bottom of `slot`.
  void paint(QPainter& painter, const QRectF& slot, const QColor& ink, const QColor& halo,
             double bottomGap = 6) const;

 private:
  QString label_;
  double width_;
};

}  // namespace orvane::map
