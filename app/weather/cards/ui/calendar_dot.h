#pragma once

#include <QColor>
#include <QWidget>

namespace orvane::weather {

// A filled circle of `diameter` px (8 in legends, 4 in badges) in its colour.
class CalendarDot : public QWidget {
 public:
  CalendarDot(QColor colour, int diameter = 8, QWidget* parent = nullptr);

  const QColor& colour() const { return colour_; }
  QSize sizeHint() const override { return {diameter_, diameter_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  int diameter_;
};

}  // namespace orvane::weather
