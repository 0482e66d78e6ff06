#pragma once

#include <QFont>
#include <QColor>
#include <QSizeF>
#include <QString>
#include <QWidget>

class QPainter;

namespace orvane::common::inline widgets {

// How a fixed-scale text is drawn: its font (whose size is used exactly as
// given) and colour.
struct FixedTextStyle {
  QFont font;
  QColor color;

  friend bool operator==(const FixedTextStyle& a, const FixedTextStyle& b) {
    return a.font == b.font && a.color == b.color;
  }
};

// The size of `text` laid out with `style` on one line, centred, in
// `direction`, at a text scale of exactly 1: the user's text scale is not
// applied.
QSizeF layoutFixedScaleText(const QString& text, const FixedTextStyle& style, Qt::LayoutDirection direction);

// Lays the text out again as layoutFixedScaleText does and paints it centred
// in the box.
struct FixedScaleTextPainter {
  QString text;
  FixedTextStyle style;
  Qt::LayoutDirection direction = Qt::LeftToRight;

  void paint(QPainter& painter, const QSizeF& size) const;
  // Repaints when the text, the style or the direction differs.
  bool shouldRepaint(const FixedScaleTextPainter& previous) const {
    return text != previous.text || !(style == previous.style) || direction != previous.direction;
  }
};

// One line of text at exactly its laid-out size, whatever the user's text
// scale: rail labels and other labels that must keep an exact size.
class FixedScaleText : public QWidget {
 public:
  FixedScaleText(QString text, FixedTextStyle style, QWidget* parent = nullptr);

  const QString& text() const { return painter_.text; }
  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void fitToText();

  FixedScaleTextPainter painter_;
};

}  // namespace orvane::common::widgets
