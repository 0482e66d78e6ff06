/*
 * Paints an animated hint in which a phone tile glides along a figure of eight lying on its side.
 * A ticker on the animation clock only asks for repaints; each paint works out the phase from the
 * time elapsed since the start, and the phase gives the tile's place and tilt. The ticker runs
 * while the hint is shown and animations are allowed. Without it the phase is a fixed resting
 * value, so the same painting code draws a still picture.
 */
#include "viewfinder/calibration/ui/compass_figure_eight_hint.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "platform/ui/animation_preference.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr QSizeF kGuideArea{168, 92};
constexpr int kGuidePoints = 100;
constexpr double kTileSize = 40;

}  // namespace

// One sine across and one of double frequency down draw the two loops, which cross at the centre
// for j = 0 and j = 50. In the 168 × 92 area, j = 25 gives x = 84 + 65.52 = 149.52 and y = 46, the
// right-hand end.
QPointF figureEightGuidePoint(int j, double width, double height) {
  const double t = kTwoPi * j / kGuidePoints;
  return {width / 2 + 0.39 * width * std::sin(t), height / 2 + 0.34 * height * std::sin(2 * t)};
}

QPointF figureEightPhoneOffset(double t) {
  const double a = kTwoPi * t;
  return {62 * std::sin(a), 31 * std::sin(2 * a)};
}

// In radians: 0.18 (about 10.3°) at t = 0, none at 0.25 and −0.18 at 0.5.
double figureEightPhoneTurn(double t) { return 0.18 * std::cos(kTwoPi * t); }

CompassFigureEightHint::CompassFigureEightHint(QWidget* parent)
    : QWidget(parent), clock_(platform::ui::AnimationClock::current()) {
  setObjectName(QStringLiteral("compassFigureEightHint"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double CompassFigureEightHint::animationValue() const {
  if (!ticker_.active()) return kRestingValue;
  const double elapsed = std::chrono::duration<double>(clock_.now() - start_).count();
  // Keeps only the fraction of the current round, so 2.25 periods give 0.25.
  return std::fmod(elapsed / kPeriodSeconds, 1.0);
}

void CompassFigureEightHint::followAnimationSetting() {
  const bool disabled = platform::ui::platformDisablesAnimations();
  // An unchanged setting needs no work, except when animations are allowed but the ticker is gone.
  // That is the state after hiding, and showing the hint must then start the ticker again.
  if (lastDisabled_ == disabled && (disabled || ticker_.active())) return;
  lastDisabled_ = disabled;
  if (disabled) {
    ticker_.remove();
  } else if (!ticker_.active()) {
    // The start time is reset along with the ticker, so the phase begins at 0.
    start_ = clock_.now();
    ticker_ = clock_.addTicker([this] { update(); });
  }
  // Needed when animations are switched off too: with no ticker left, this repaint is what draws
  // the resting pose.
  update();
}

void CompassFigureEightHint::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followAnimationSetting();
}

void CompassFigureEightHint::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden hint needs no frames; showing it again starts the eight anew.
  ticker_.remove();
}

void CompassFigureEightHint::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // These two events serve as the cue to read the animation setting again while the hint is on
  // show.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) followAnimationSetting();
}

void CompassFigureEightHint::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath frame;
  frame.addRoundedRect(box, 14, 14);
  painter.fillPath(frame, colors.surfaceAlt);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(frame);
  // Everything painted from here on is kept within the rounded frame.
  painter.setClipPath(frame);

  const QPointF centre = box.center();
  const QPointF guideOrigin(centre.x() - kGuideArea.width() / 2, centre.y() - kGuideArea.height() / 2);
  QPainterPath guide;
  // The inclusive bound returns to the starting point at j = 100 and so closes the curve.
  for (int j = 0; j <= kGuidePoints; ++j) {
    const QPointF point = guideOrigin + figureEightGuidePoint(j, kGuideArea.width(), kGuideArea.height());
    if (j == 0) {
      guide.moveTo(point);
    } else {
      guide.lineTo(point);
    }
  }
  painter.setPen(QPen(platform::ui::withAlpha(colors.accent, 0.34), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(guide);

  const double t = animationValue();
  // Moving the origin before rotating makes the tile, which is centred on the origin, turn about
  // its own middle and not about the widget's corner.
  painter.translate(centre + figureEightPhoneOffset(t));
  // The painter takes degrees, so the turn is converted from radians.
  painter.rotate(figureEightPhoneTurn(t) * 180 / std::numbers::pi);
  const QRectF tile(-kTileSize / 2, -kTileSize / 2, kTileSize, kTileSize);
  // The tile's raised look: a soft shadow under it.
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(Qt::black, 0.25));
  painter.drawRoundedRect(tile.translated(0, 2), 10, 10);
  painter.setBrush(colors.surface);
  painter.setPen(QPen(colors.border, 1));
  painter.drawRoundedRect(tile, 10, 10);
  platform::ui::paintMaterialIcon(painter, tile, "smartphone", colors.accent, 24);
}

}  // namespace orvane::viewfinder
