#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace orvane::map {

// A colour picker of the hue-saturation-value kind: a saturation (left to
// right) by value (top to bottom) area in the current hue, 65 % as high as
// the picker is wide, with square corners, and a hue slider under it. The
// colour is always opaque. Drags and clicks in either part change it.
class HsvColourPicker : public QWidget {
 public:
  explicit HsvColourPicker(QColor initial, std::function<void(QColor)> onChanged = {}, QWidget* parent = nullptr);

  // The picked colour, opaque.
  QColor colour() const;
  double hue() const { return hue_; }
  double saturation() const { return saturation_; }
  double value() const { return value_; }

  // The area and the hue slider, in the picker's coordinates.
  QRect areaRect() const;
  QRect hueRect() const;

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Drag { none, area, hue };
  void pick(QPointF position);

  double hue_ = 0;         // 0..1
  double saturation_ = 0;  // 0..1
  double value_ = 1;       // 0..1
  Drag drag_ = Drag::none;
  std::function<void(QColor)> onChanged_;
};

}  // namespace orvane::map
