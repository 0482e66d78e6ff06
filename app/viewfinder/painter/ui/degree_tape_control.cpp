/*
 * Draws an angle as text over a sliding tape and turns horizontal drags into new angles. The
 * scale's centre is the single stored value: painting reads it, setValue changes it, and a mouse
 * press records it as the base for the moves that follow.
 */
#include "viewfinder/painter/ui/degree_tape_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"
#include "viewfinder/painter/degree_tape_painter.h"

namespace orvane::viewfinder {

namespace {

constexpr int kValueTextHeight = 22;

}  // namespace

DegreeTapeControl::DegreeTapeControl(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("degreeTapeControl"));
  platform::ui::Theme::repaintOnChange(this);
}

// Takes the value as given, with no snapping, clamping or report.
void DegreeTapeControl::setValue(double value) {
  if (value == params_.scale.centre) return;
  params_.scale.centre = value;
  update();
}

QString DegreeTapeControl::valueText() const {
  return QString::number(std::lround(params_.scale.centre)) + QStringLiteral("°");
}

void DegreeTapeControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QFont font = painter.font();
  font.setPixelSize(15);
  font.setWeight(QFont::Bold);
  painter.setFont(font);
  painter.setPen(colors.text);
  painter.drawText(QRectF(0, 0, width(), kValueTextHeight), Qt::AlignCenter, valueText());
  painter.translate(0, kValueTextHeight);
  DegreeTapePainter(params_.scale).paint(painter, QSizeF(width(), height() - kValueTextHeight), colors);
}

void DegreeTapeControl::mousePressEvent(QMouseEvent* event) {
  dragStartX_ = event->position().x();
  dragStartValue_ = params_.scale.centre;
}

void DegreeTapeControl::mouseMoveEvent(QMouseEvent* event) {
  const DegreeTapeScale& scale = params_.scale;
  double value = degreeTapeDragValue(dragStartValue_, event->position().x() - dragStartX_, scale.pixelsPerDegree);
  // Snapped before clamping, so a tape end off the step grid stays reachable: with a step of 5 and
  // an end of 88, 89 snaps to 90 and becomes 88.
  if (params_.snapStep > 0) value = std::round(value / params_.snapStep) * params_.snapStep;
  value = std::clamp(value, scale.first, scale.last);
  if (value == scale.centre) return;
  // Stored before the report, so value() is already new inside onChanged.
  setValue(value);
  if (params_.onChanged) params_.onChanged(value);
}

}  // namespace orvane::viewfinder
