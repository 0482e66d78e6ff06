#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace orvane::common::inline widgets {

// The symbol glyph in a box of side 2a: on the diagonal at −45 degrees
// through the centre c, discs of radius 0.2a at c ± 0.76a in the colour at
// alpha 0.8, and a disc of radius 0.36a at c in the colour.
struct SymbolGlyphPainter {
  QColor color;

  void paint(QPainter& painter, const QSizeF& size) const;
};

// A square of `side` × `side` painting the symbol glyph in `color`.
class SymbolBox : public QWidget {
 public:
  SymbolBox(double side, QColor color, QWidget* parent = nullptr);

  const QColor& color() const { return color_; }
  void setColor(QColor color);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double side_;
  QColor color_;
};

}  // namespace orvane::common::widgets
