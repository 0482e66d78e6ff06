#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace orvane::aerospace {

// The timing nudge of a tracked station: the label, a minus and a plus
// button around the offset ("+0.0 s"), and the hint below. It keeps no value
// of its own: each button reports the offset ∓ 0.1 s, clamped to −10..10 s,
// and the owner rebuilds the control with the value it stores.
class TimeNudgeControl : public QWidget {
 public:
  TimeNudgeControl(double valueSeconds, std::function<void(double)> onChange, QWidget* parent = nullptr);

  QString valueText() const;
  QColor valueColour() const;
  QToolButton* minusButton() const { return minus_; }
  QToolButton* plusButton() const { return plus_; }

  // The offset one step away, clamped to −10..10 s.
  static double nudged(double valueSeconds, double step);

 private:
  QLabel* value_ = nullptr;
  QToolButton* minus_ = nullptr;
  QToolButton* plus_ = nullptr;
};

}  // namespace orvane::aerospace
