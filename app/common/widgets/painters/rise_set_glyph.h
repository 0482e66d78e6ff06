#pragma once

#include <QColor>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace orvane::common::inline widgets {

enum class RiseSetGlyphBody { sun, moon, star };

// The small square glyph of a rise or set in event lists: the body on the
// left and a vertical arrow on the right, up for a rise and down for a set.
// Everything scales with the shorter side of the canvas and starts at its
// top-left corner.
struct RiseSetGlyphPainter {
  RiseSetGlyphBody body = RiseSetGlyphBody::sun;
  bool setting = false;  // true for a set
  QColor color;

  // Paints into a canvas of `size` logical pixels at the painter's origin.
  void paint(QPainter& painter, const QSizeF& size) const;
  bool shouldRepaint(const RiseSetGlyphPainter& old) const {
    return body != old.body || setting != old.setting || color != old.color;
  }
};

// A widget showing one rise-set glyph at its square size.
class RiseSetGlyph : public QWidget {
 public:
  RiseSetGlyph(RiseSetGlyphPainter glyph, int size, QWidget* parent = nullptr);

  const RiseSetGlyphPainter& glyph() const { return glyph_; }
  // Repaints when the new glyph asks for it.
  void setGlyph(const RiseSetGlyphPainter& glyph);
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RiseSetGlyphPainter glyph_;
  int size_;
};

}  // namespace orvane::common::widgets
