#pragma once

#include <QColor>
#include <QWidget>

namespace orvane::home {

// The thin bar at the top of the date-time panel: a 3 px rounded bar, plain
// while the panel is open, an accent glow while it is folded (stronger while
// the handle is pressed). `width` 0 fills the widget's width.
class GrabBar : public QWidget {
 public:
  static constexpr int kHeight = 3;
  // Room around the bar for its glow.
  static constexpr int kGlowMargin = 12;

  GrabBar(QColor color, int width, double fade, QWidget* parent = nullptr);

  void setFolded(bool folded);
  void setPressed(bool pressed);
  bool folded() const { return folded_; }
  bool pressed() const { return pressed_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  int width_;
  double fade_;
  bool folded_ = false;
  bool pressed_ = false;
};

}  // namespace orvane::home
