#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace orvane::testing {

// A widget filled with one colour: a known backdrop for views that blur or
// shade what lies behind them.
class SolidWidget : public QWidget {
 public:
  SolidWidget(QColor color, QWidget* parent) : QWidget(parent), color_(color) {}

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  QColor color_;
};

}  // namespace orvane::testing
