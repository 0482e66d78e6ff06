#pragma once

#include <QWidget>
#include <functional>

namespace orvane::common::inline settings {

// A horizontal slider with two thumbs over the whole positions 0..steps: the
// low thumb never passes the high one. Dragging moves the thumb nearer to the
// press; each move reports both positions.
class RangeSlider : public QWidget {
 public:
  explicit RangeSlider(int steps, QWidget* parent = nullptr);

  int steps() const { return steps_; }
  int low() const { return low_; }
  int high() const { return high_; }
  bool dragging() const { return dragged_ != Thumb::none; }
  // Moves the thumbs without reporting (the values are clamped and ordered).
  void setPositions(int low, int high);
  // Called with (low, high) on every move of a thumb.
  void setOnChanged(std::function<void(int, int)> onChanged) { onChanged_ = std::move(onChanged); }
  // The x of a position's thumb centre.
  int xOf(int position) const;

  QSize sizeHint() const override { return {240, 36}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Thumb { none, low, high };
  int positionAt(int x) const;
  void moveDragged(int x);

  int steps_;
  int low_ = 0;
  int high_ = 0;
  Thumb dragged_ = Thumb::none;
  std::function<void(int, int)> onChanged_;
};

}  // namespace orvane::common::settings
