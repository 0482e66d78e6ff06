#pragma once

#include <QColor>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace orvane::common::inline widgets {

// The mark before a rise or set time: an arrow along a screen angle (radians,
// 0 to the right, clockwise positive) in a 14 × 14 square. An angle that is
// not a number draws nothing and always asks for a repaint.
struct EventMarkPainter {
  double angle = 0;
  QColor colour;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const EventMarkPainter& old) const;
};

// One event mark, 14 × 14.
class EventMark : public QWidget {
 public:
  static constexpr int kSize = 14;
  EventMark(double angle, QColor colour, QWidget* parent = nullptr);

  const EventMarkPainter& painter() const { return painter_; }
  // Repaints when the new mark asks for it.
  void setMark(double angle, const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EventMarkPainter painter_;
};

}  // namespace orvane::common::widgets
