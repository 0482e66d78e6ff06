/*
 * Shows an angle as a horizontal tape that slides under a fixed centre mark, and lets the user
 * drag the tape or tap a place on it. A press only arms the gesture: moving past the platform's
 * drag distance makes it a drag, and a release before that is handled as a tap. Both ways write
 * params_.value, repaint and report through the same two callbacks. The painting derives each
 * position from that value, so the tape holds no scroll position of its own.
 */
#include "viewfinder/page/ui/angle_slider.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::viewfinder {

namespace {

// Ticks exist only at multiples of 5°, so a major or label step shows only where it meets one: a
// step of 7.5° would mark every 15°.
constexpr double kTickStepDeg = 5;
// The caption at 0.85 of the body size, 2 px above the 66 px tape; the
// value in the middle at 1.85 of the body size.
constexpr double kCaptionFactor = 0.85;
constexpr double kCaptionGap = 2;
constexpr double kTapeHeight = 66;
constexpr double kValueFactor = 1.85;
// Also sets how far from the centre the scale labels begin.
constexpr double kValueBoxWidth = 104;

// The remainder is the signed distance to the nearest multiple, so negative angles and values a
// hair below a multiple count too. A step of zero or less matches nothing, which turns that kind
// of tick off.
bool isMultipleOf(double value, double step) { return step > 0 && std::abs(std::remainder(value, step)) < 1e-6; }

}  // namespace

AngleSlider::AngleSlider(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("angleSlider"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::SizeHorCursor);
  platform::ui::Theme::repaintOnChange(this);
}

// Repaints but calls no callback, so a value set by the owner does not come back as a user change.
void AngleSlider::setValue(double degrees) {
  if (dragging_ || degrees == params_.value) return;
  params_.value = degrees;
  update();
}

// Follows the theme's caption font. The size hint and the painting both use it, so the tape keeps
// its full height below a larger caption.
double AngleSlider::tapeTop() const {
  return QFontMetricsF(platform::ui::Theme::of(this).font(kCaptionFactor, 600)).height() + kCaptionGap;
}

QSize AngleSlider::sizeHint() const { return {320, int(std::ceil(tapeTop() + kTapeHeight))}; }

QSize AngleSlider::minimumSizeHint() const { return {160, sizeHint().height()}; }

void AngleSlider::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const double w = width();
  const double centreX = w / 2;
  const double scaleTop = tapeTop();
  // One pixel less than the tape height, so the bottom line stays inside the widget.
  const double scaleBottom = scaleTop + kTapeHeight - 1;

  painter.setFont(theme.font(kCaptionFactor, 600));
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(0, 0, w, scaleTop - kCaptionGap), Qt::AlignLeft | Qt::AlignVCenter, params_.label);

  painter.setPen(QPen(colors.border, 1));
  painter.drawLine(QPointF(0, scaleTop), QPointF(w, scaleTop));
  painter.drawLine(QPointF(0, scaleBottom), QPointF(w, scaleBottom));

  const AngleScale& scale = params_.scale;
  const QFont minorFont = theme.font(0.7, 500);
  const QFont majorFont = theme.font(0.75, 800);
  // The first multiple of 5 within the scale: a minimum of -92 starts at -90. The small margin in
  // the loop keeps the last tick when rounding has put the maximum just below it.
  const double first = std::ceil(scale.minimum / kTickStepDeg) * kTickStepDeg;
  for (double t = first; t <= scale.maximum + 1e-9; t += kTickStepDeg) {
    // The current value sits at the centre. At 4 px per degree and a value of 30, the tick for 45
    // lies 60 px to the right; a growing value moves the tape left.
    const double x = centreX + (t - params_.value) * scale.pixelsPerDegree;
    // Ticks slightly outside are still drawn, because their labels reach 22 px to each side and
    // may show at the edge.
    if (x < -20 || x > w + 20) continue;
    // Ticks fade towards the edges, so the eye stays on the centre.
    const double fade = 1 - std::min(1.0, std::abs(x - centreX) / centreX) * 0.85;
    const bool major = isMultipleOf(t, params_.majorTickDeg);
    const bool labelled = major || isMultipleOf(t, params_.labelTickDeg);
    const double length = major ? 18 : labelled ? 13 : 7;
    painter.setPen(QPen(platform::ui::withAlpha(colors.text, 0.8 * fade), major ? 2 : 1));
    painter.drawLine(QPointF(x, scaleBottom - length), QPointF(x, scaleBottom));
    // The angle's own box covers the centre; a scale label there would crowd it.
    if (labelled && std::abs(x - centreX) > kValueBoxWidth / 2 + 8) {
      painter.setFont(major ? majorFont : minorFont);
      painter.setPen(platform::ui::withAlpha(colors.text, (major ? 0.9 : 0.65) * fade));
      painter.drawText(QRectF(x - 22, scaleBottom - length - 16, 44, 14), Qt::AlignCenter,
                       QString::number(std::lround(t)));
    }
  }

  // The fixed centre mark and the angle above it.
  painter.setPen(QPen(colors.accent, 2.5));
  painter.drawLine(QPointF(centreX, scaleBottom - 22), QPointF(centreX, scaleBottom));
  const QFont valueFont = theme.font(kValueFactor, 800);
  const double valueHeight = QFontMetricsF(valueFont).height();
  const QRectF valueBox(centreX - kValueBoxWidth / 2, scaleTop + 1, kValueBoxWidth, valueHeight);
  painter.setPen(Qt::NoPen);
  // This plate comes after the ticks and the centre mark, so the number stays readable where they
  // would cross it.
  painter.setBrush(platform::ui::withAlpha(colors.background, 0.85));
  painter.drawRoundedRect(valueBox.adjusted(6, 1, -6, -1), 8, 8);
  painter.setFont(valueFont);
  painter.setPen(colors.text);
  painter.drawText(valueBox, Qt::AlignCenter, QString::fromStdString(angleTapeValueText(params_.value)));
}

void AngleSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Kept apart from dragging_, since at this point the press can still become a tap or a drag.
  pressed_ = true;
  dragging_ = false;
  startValue_ = params_.value;
  startX_ = event->position().x();
  event->accept();
}

void AngleSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const double dx = event->position().x() - startX_;
  // A press that moves less than a drag's distance is still a tap.
  if (!dragging_ && std::abs(dx) < QGuiApplication::styleHints()->startDragDistance()) return;
  // Stays set until the release, so moving back close to the start is still a drag. The distance
  // counts from the press, so the first step includes the pixels spent on reaching the threshold.
  dragging_ = true;
  const double angle = angleForDrag(startValue_, dx, params_.scale);
  event->accept();
  if (angle == params_.value) return;
  params_.value = angle;
  update();
  if (params_.onChanged) params_.onChanged(angle);
}

void AngleSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_ || event->button() != Qt::LeftButton) return;
  pressed_ = false;
  event->accept();
  if (dragging_) {
    // Cleared before the callback, so that a setValue made from inside it is not ignored.
    dragging_ = false;
    if (params_.onChangeEnd) {
      // The final angle is held to the scale's range here, whatever the moves before it reported.
      params_.onChangeEnd(std::clamp(params_.value, params_.scale.minimum, params_.scale.maximum));
    }
    return;
  }
  // The tap is measured from the middle of the widget, where the current value sits. Without a
  // resulting angle, nothing changes and no callback runs.
  const std::optional<double> tapped = angleForTap(params_.value, event->position().x() - width() / 2.0, params_.scale);
  if (!tapped) return;
  params_.value = *tapped;
  update();
  // A tap reports both a change and its end, so an owner that acts only on onChangeEnd gets it as
  // well.
  if (params_.onChanged) params_.onChanged(*tapped);
  if (params_.onChangeEnd) params_.onChangeEnd(*tapped);
}

}  // namespace orvane::viewfinder
