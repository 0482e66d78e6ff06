#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace orvane::common::inline widgets {

// An 18 px high badge on a light tint of its colour: a rounded rectangle of
// radius 9 filled with the colour at 16 % and bordered by it at 55 %, holding
// its child centred with 6 px of padding left and right. The child keeps its
// own height; the badge stays 18 px high whatever it holds.
class TintedBadge : public QWidget {
 public:
  static constexpr int kHeight = 18;
  static constexpr int kPadding = 6;

  // The badge takes ownership of `child` (which may be null for a badge that
  // paints its content itself).
  TintedBadge(QColor color, QWidget* child, QWidget* parent = nullptr);

  const QColor& color() const { return color_; }
  QWidget* child() const { return child_; }
  QSize sizeHint() const override;

  // The badge's tinted rounded rectangle in `box`, for views that draw their
  // own text inside the same frame.
  static void paintFrame(QPainter& painter, const QRectF& box, const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeChild();

  QColor color_;
  QWidget* child_;
};

}  // namespace orvane::common::widgets
