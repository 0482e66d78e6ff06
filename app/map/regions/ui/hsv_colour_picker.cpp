/*
 * Lets the user pick a colour from a saturation and value area with a hue strip below it. The
 * state is three fractions from 0 to 1: painting maps them to thumb positions, and pick() does the
 * reverse for the mouse. A press decides which part the drag belongs to, and that part keeps it
 * until the release, even when the pointer leaves it.
 */
#include "map/regions/ui/hsv_colour_picker.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>


namespace orvane::map {
namespace {

// For a width of 300 the area is 195 high, the hue strip starts at y 211 and is 282 wide, and the
// whole picker is 231 high.
constexpr double kAreaShare = 0.65;  // of the width
constexpr int kGap = 16;
constexpr int kHueHeight = 14;
constexpr int kThumbRadius = 9;

}  // namespace

HsvColourPicker::HsvColourPicker(QColor initial, std::function<void(QColor)> onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  const QColor hsv = initial.toHsv();
  hue_ = std::max(0.0, static_cast<double>(hsv.hsvHueF()));  // a grey has hue -1: start at red
  saturation_ = hsv.hsvSaturationF();
  value_ = hsv.valueF();
  setCursor(Qt::CrossCursor);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Without this flag layouts would not ask heightForWidth, and the area would lose its proportion
  // to the width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

QColor HsvColourPicker::colour() const { return QColor::fromHsvF(hue_, saturation_, value_).toRgb(); }

QRect HsvColourPicker::areaRect() const {
  return {0, 0, width(), static_cast<int>(std::lround(width() * kAreaShare))};
}

QRect HsvColourPicker::hueRect() const {
  const QRect area = areaRect();
  // Inset by the thumb's radius on both sides, so the thumb is not cut off at hue 0 or at the far
  // end. QRect::bottom() is the last row inside the area, hence the + 1.
  return {kThumbRadius, area.bottom() + 1 + kGap, std::max(0, width() - 2 * kThumbRadius), kHueHeight};
}

QSize HsvColourPicker::sizeHint() const { return {300, heightForWidth(300)}; }

int HsvColourPicker::heightForWidth(int width) const {
  return static_cast<int>(std::lround(width * kAreaShare)) + kGap + kHueHeight + kThumbRadius / 2 + 2;
}

void HsvColourPicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = areaRect();
  // Saturation grows to the right over white, value falls downwards over black.
  QLinearGradient saturation(area.topLeft(), area.topRight());
  saturation.setColorAt(0, Qt::white);
  saturation.setColorAt(1, QColor::fromHsvF(hue_, 1, 1));
  painter.fillRect(area, saturation);
  QLinearGradient value(area.topLeft(), area.bottomLeft());
  // Starts from fully transparent black, so the top row shows the saturation gradient unchanged
  // and the bottom row is black at every saturation.
  value.setColorAt(0, QColor(0, 0, 0, 0));
  value.setColorAt(1, Qt::black);
  painter.fillRect(area, value);

  const QRect hue = hueRect();
  QLinearGradient hues(hue.topLeft(), hue.topRight());
  // Seven stops, 60 degrees apart, from red round to red; between them the gradient blends
  // linearly.
  for (int step = 0; step <= 6; ++step) hues.setColorAt(step / 6.0, QColor::fromHsvF(std::min(step / 6.0, 0.9999), 1, 1));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(hues);
  painter.drawRoundedRect(hue, kHueHeight / 2.0, kHueHeight / 2.0);

  const auto thumb = [&](QPointF centre, QColor fill) {
    painter.setBrush(fill);
    painter.setPen(QPen(Qt::white, 2.5));
    painter.drawEllipse(centre, kThumbRadius - 1.5, kThumbRadius - 1.5);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, kThumbRadius, kThumbRadius);
  };
  // Value is flipped because y grows downwards: value 1 lies on the top edge. In an area 300 by
  // 195, saturation 0.5 and value 0.8 put the thumb at 150, 39.
  thumb({area.left() + saturation_ * area.width(), area.top() + (1 - value_) * area.height()}, colour());
  thumb({hue.left() + hue_ * hue.width(), hue.center().y() + 0.5}, QColor::fromHsvF(hue_, 1, 1));
}

void HsvColourPicker::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF position = event->position();
  if (areaRect().contains(position.toPoint())) {
    drag_ = Drag::area;
  } else if (hueRect().adjusted(-kThumbRadius, -kThumbRadius, kThumbRadius, kThumbRadius).contains(position.toPoint())) {
    drag_ = Drag::hue;
  } else {
    return;
  }
  pick(position);
}

void HsvColourPicker::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ != Drag::none) pick(event->position());
}

void HsvColourPicker::mouseReleaseEvent(QMouseEvent*) { drag_ = Drag::none; }

// Callers make sure a drag is set, so whatever is not the area is the hue. Positions outside are
// clamped: x 75 of 300 gives saturation 0.25, and a y below the area gives value 0. The max(1,
// ...) avoids dividing by zero in a picker without width.
void HsvColourPicker::pick(QPointF position) {
  if (drag_ == Drag::area) {
    const QRect area = areaRect();
    saturation_ = std::clamp((position.x() - area.left()) / std::max(1, area.width()), 0.0, 1.0);
    value_ = 1 - std::clamp((position.y() - area.top()) / std::max(1, area.height()), 0.0, 1.0);
  } else {
    const QRect hue = hueRect();
    hue_ = std::clamp((position.x() - hue.left()) / std::max(1, hue.width()), 0.0, 1.0);
    // Hue 1 is red again; keep it below 1 so the colour's hue stays in range.
    hue_ = std::min(hue_, 0.9999);
  }
  update();
  // Called for each press or drag step that picks, even if the colour stays the same; the
  // constructor does not call it.
  if (onChanged_) onChanged_(colour());
}

}  // namespace orvane::map
