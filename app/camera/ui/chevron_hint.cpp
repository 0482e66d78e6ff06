/*
 * Draws three small chevrons and runs a repeating wave of light through them. rebuild turns the
 * inputs into a ChevronHintPainter, a plain value describing the current look, and starts or stops
 * the animation only when its animating flag flips. Each animation tick requests a repaint, in
 * which paint asks chevronOpacity for every chevron's brightness. The status listener reads the
 * same flag to decide whether a finished wave runs again.
 */
#include "camera/ui/chevron_hint.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/animation_preference.h"

namespace orvane::camera {

using platform::ui::AnimationStatus;

namespace {

constexpr double kDisabledOpacity = 0.12;
constexpr double kIdleOpacity = 0.3;
constexpr double kEngagedOpacity = 1.0;

}  // namespace

bool ChevronHintPainter::shouldRepaint(const ChevronHintPainter& previous) const {
  return animating != previous.animating || pointingLeft != previous.pointingLeft ||
         !(baseOpacity == previous.baseOpacity) || animation != previous.animation;
}

double ChevronHintPainter::chevronOpacity(int chevron) const {
  if (!animating || animation == nullptr) return baseOpacity;
  // Chevron j is brightest where t is 0, at the value (1 + j) / 5.5: about 0.18, 0.36 and 0.55. At
  // value 1 even chevron 2 has t = 2.5, and exp(−10) leaves it at the base before the wave
  // restarts.
  const double t = 5.5 * animation->value() - 1 - chevron;
  return std::clamp(std::exp(-1.6 * t * t) * (1 - baseOpacity) + baseOpacity, 0.0, 1.0);
}

void ChevronHintPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double w = size.width();
  const double h = size.height();
  // At width 14, u is about 3.89 and the tips lie at 1.15 u, 2.15 u and 3.15 u, or 4.5, 8.4 and
  // 12.3. Pointing left mirrors them to 9.5, 5.6 and 1.8, so chevron 2 stays nearest the side
  // pointed to.
  const double u = w / 3.6;
  const double depth = 0.85 * u;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  for (int j = 0; j < 3; ++j) {
    const double right = 0.3 * u + depth + j * u;
    const double tip = pointingLeft ? w - right : right;
    const double arm = pointingLeft ? tip + depth : tip - depth;
    QPainterPath chevron;
    chevron.moveTo(arm, h / 2 - 0.28 * h);
    chevron.lineTo(tip, h / 2);
    chevron.lineTo(arm, h / 2 + 0.28 * h);
    QColor ink(Qt::white);
    ink.setAlphaF(static_cast<float>(chevronOpacity(j)));
    painter.strokePath(chevron, QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  }
  painter.restore();
}

// An offset of exactly 0 engages neither side.
bool chevronSideEngaged(bool pointingLeft, double slideOffset) {
  return pointingLeft ? slideOffset < 0 : slideOffset > 0;
}

ChevronHint::ChevronHint(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(inputs) {
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TranslucentBackground);
  // Both listeners are in place before rebuild, which may already start the first wave.
  ticks_ = animation_.addListener([this] { update(); });
  // The wave repeats: each run that completes starts the next from 0.
  statuses_ = animation_.addStatusListener([this](AnimationStatus status) {
    if (status != AnimationStatus::completed || !painter_.animating) return;
    animation_.setValue(0.0);
    animation_.forward();
  });
  rebuild();
}

void ChevronHint::setInputs(Inputs inputs) {
  inputs_ = inputs;
  rebuild();
}

void ChevronHint::rebuild() {
  const bool animating =
      inputs_.enabled && !inputs_.engaged && !platform::ui::platformDisablesAnimations();
  // Disabled wins over engaged: a disabled side stays dim even when the control is slid towards
  // it.
  const double base = !inputs_.enabled ? kDisabledOpacity : inputs_.engaged ? kEngagedOpacity : kIdleOpacity;
  const ChevronHintPainter next{&animation_, animating, inputs_.pointingLeft, base};
  // Has to be compared before painter_ is overwritten below, or no change would ever be seen.
  const bool changed = next.shouldRepaint(painter_);
  const bool wasAnimating = painter_.animating;
  painter_ = next;  // before a run starts, so that its completion repeats it
  // Only a flip of the flag acts on the animation, so a rebuild with the same inputs lets a
  // running wave go on instead of jumping back to its start.
  if (animating && !wasAnimating) {
    animation_.setValue(0.0);
    animation_.forward();
  } else if (!animating && wasAnimating) {
    animation_.stop();
  }
  if (changed) update();
}

void ChevronHint::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, size());
}

}  // namespace orvane::camera
