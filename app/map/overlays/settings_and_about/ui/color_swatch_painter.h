#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include "common/settings/argb_color.h"

class QPainter;

namespace orvane::map {

// Paints one colour into a box: over a light and dark checkerboard, so that a
// translucent colour shows how much it lets through.
class ColorSwatchPainter {
 public:
  explicit ColorSwatchPainter(common::ArgbColor color) : color_(color) {}

  common::ArgbColor color() const { return color_; }
  void paint(QPainter& painter, const QRectF& box) const;
  // Whether a swatch that painted `previous` has to paint again for this one.
  bool shouldRepaint(const ColorSwatchPainter& previous) const { return previous.color_ != color_; }

 private:
  common::ArgbColor color_;
};

// A colour swatch of the theme editor: a box with corners rounded 8 and a
// 1.5 px border (transparent unless a border colour is given) around the
// colour painted by ColorSwatchPainter.
class ColorSwatch : public QWidget {
 public:
  static constexpr int kSize = 36;

  explicit ColorSwatch(common::ArgbColor color, QColor border = Qt::transparent, QWidget* parent = nullptr);

  common::ArgbColor color() const { return painter_.color(); }
  QColor border() const { return border_; }
  // Shows `color`; repaints only when it differs from the one shown.
  void setColor(common::ArgbColor color);
  QSize sizeHint() const override { return QSize(kSize, kSize); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ColorSwatchPainter painter_;
  QColor border_;
};

}  // namespace orvane::map
