/*
 * Draws the drone's height on a vertical logarithmic scale and lets a drag change it. A press
 * fixes the start height and pointer position, each move works out a new height from those two,
 * and the release reports the last one. The height in params_ is what gets painted, whether a drag
 * or the page set it.
 */
#include "viewfinder/page/ui/altitude_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"
#include "viewfinder/page/core/aerial_dial_rules.h"
#include "viewfinder/page/core/aerial_flight_controls.h"

namespace orvane::viewfinder {

namespace {

// Ticks every 16 px of the logarithmic scale.
constexpr double kTickSpacing = 16;
// Half of the 42 px width, so both ends of the strip are half circles.
constexpr double kCornerRadius = 21;

}  // namespace

AltitudeSlider::AltitudeSlider(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("altitudeSlider"));
  setFixedSize(sizeHint());
  setCursor(Qt::SizeVerCursor);
  platform::ui::Theme::repaintOnChange(this);
}

// Does not call onChanged, so the page can pass a height in without getting it back as a user
// change.
void AltitudeSlider::setHeightM(double heightM) {
  if (dragging_ || heightM == params_.heightM) return;
  params_.heightM = heightM;
  update();
}

void AltitudeSlider::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath outline;
  outline.addRoundedRect(box, kCornerRadius, kCornerRadius);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.9));
  painter.drawPath(outline);
  painter.setClipPath(outline);

  // The scale moves with the height: a tick sits wherever ln(h) × 86 is a
  // multiple of 16, so the ticks run past as the height changes.
  const double centreY = height() / 2.0;
  // The lower bound keeps the logarithm away from zero. At 120 m the position is ln(120) × 86 ≈
  // 411.7, which leaves a phase of about 11.7 px; a growing height moves the ticks down.
  const double scalePosition = std::log(std::max(params_.heightM, kMinAerialHeightM)) * kAltitudePixelsPerE;
  const double phase = std::fmod(scalePosition, kTickSpacing);
  // Starting eight spacings up puts the first tick above the top edge for any phase, as half the
  // strip is 103 px and eight spacings are 128 px.
  for (double y = centreY + phase - kTickSpacing * 8; y < height(); y += kTickSpacing) {
    const double away = std::min(1.0, std::abs(y - centreY) / centreY);
    const double length = 14 - 8 * away;
    painter.setPen(QPen(platform::ui::withAlpha(colors.text, 0.7 * (1 - away) + 0.1), 1.5 - away));
    painter.drawLine(QPointF(width() / 2.0 - length / 2, y), QPointF(width() / 2.0 + length / 2, y));
  }

  constexpr double kFeetPerMetre = 3.28084;
  const double shown = params_.usUnits ? params_.heightM * kFeetPerMetre : params_.heightM;
  const QRectF valueBox(0, centreY - 14, width(), 22);
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(colors.surface, 0.95));
  // Painted over the ticks, so they do not run through the number and its unit.
  painter.drawRect(valueBox.adjusted(2, -2, -2, 14));
  QFont valueFont = theme.font(shown >= 10000 ? 0.72 : 0.85, 800);
  painter.setFont(valueFont);
  painter.setPen(colors.text);
  painter.drawText(valueBox, Qt::AlignCenter, QString::number(std::lround(shown)));
  painter.setFont(theme.font(0.7, 600));
  painter.setPen(colors.dimText);
  painter.drawText(QRectF(0, centreY + 6, width(), 14), Qt::AlignCenter,
                   params_.usUnits ? QStringLiteral("ft") : QStringLiteral("m"));
}

void AltitudeSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  startHeightM_ = std::clamp(params_.heightM, kMinAerialHeightM, kMaxAerialHeightM);
  // A press released without a move still calls onChangeEnd, with this clamped start height.
  lastSentM_ = startHeightM_;
  startY_ = event->position().y();
  event->accept();
}

void AltitudeSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  // Measured from the press, not from the previous move, so snapping does not add up along the
  // drag. From 120 m, 86 px upwards gives about 326 m before snapping.
  const double height =
      snapAltitude(altitudeForDrag(startHeightM_, event->position().y() - startY_), params_.usUnits);
  event->accept();
  if (height == lastSentM_) return;
  lastSentM_ = height;
  params_.heightM = height;
  update();
  if (params_.onChanged) params_.onChanged(height);
}

void AltitudeSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  // Cleared before the callback, so a setHeightM made from inside it is accepted.
  dragging_ = false;
  event->accept();
  if (params_.onChangeEnd) params_.onChangeEnd(lastSentM_);
}

}  // namespace orvane::viewfinder
