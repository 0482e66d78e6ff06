/*
 * Paints one chevron and, while its side has just become usable, sends out a limited number of
 * rings around it. The inputs drive two steps whose order matters: updatePulse sets animating_ and
 * starts or stops the animation, then replacePainter copies that flag into the painter and
 * repaints on a change. Animation ticks repaint in between, and onStatus counts finished pulses
 * and starts the next.
 */
#include "camera/ui/pulsing_side_hint.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/animation_preference.h"

namespace orvane::camera {

using platform::ui::AnimationStatus;

namespace {

constexpr double kDisabledOpacity = 0.12;
constexpr double kIdleOpacity = 0.3;
constexpr double kActiveOpacity = 1.0;
// The pulses after the first one: three in all.
constexpr int kRepeats = 2;

}  // namespace

bool PulsingSideHintPainter::shouldRepaint(const PulsingSideHintPainter& previous) const {
  return animating != previous.animating || leading != previous.leading || !(opacity == previous.opacity) ||
         animation != previous.animation;
}

void PulsingSideHintPainter::paint(QPainter& painter, const QSizeF& size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The painter's opacity multiplies the ring's own alpha: at idle 0.3, a ring halfway through
  // shows at 0.15. An opacity that is not a number is painted as 0.
  painter.setOpacity(std::isnan(opacity) ? 0.0 : opacity);
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double half = std::min(size.width(), size.height()) / 2;
  const QColor ink(Qt::white);

  if (animating && animation != nullptr) {
    // The ring grows from the chevron to the edge and fades as it goes.
    const double t = std::clamp(animation->value(), 0.0, 1.0);
    QColor ring = ink;
    ring.setAlphaF(static_cast<float>(1.0 - t));
    painter.setPen(QPen(ring, 1.2));
    painter.setBrush(Qt::NoBrush);
    // In a 14 px square `half` is 7, so the radius runs from 3.15 to 6.65.
    const double radius = half * (0.45 + 0.5 * t);
    painter.drawEllipse(centre, radius, radius);
  }

  // The chevron points away from the button: left for the leading side.
  const double reach = half * 0.32;
  // The sign mirrors the chevron about the centre: at 14 px the tip lies about 1.3 px left of it
  // for the leading side and as far right for the trailing one.
  const double direction = leading ? -1.0 : 1.0;
  QPainterPath chevron;
  chevron.moveTo(centre.x() - direction * reach * 0.6, centre.y() - reach * 1.2);
  chevron.lineTo(centre.x() + direction * reach * 0.6, centre.y());
  chevron.lineTo(centre.x() - direction * reach * 0.6, centre.y() + reach * 1.2);
  painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(chevron);
  painter.restore();
}

PulsingSideHint::PulsingSideHint(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(inputs) {
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TranslucentBackground);
  ticks_ = animation_.addListener([this] { update(); });
  statuses_ = animation_.addStatusListener([this](AnimationStatus status) { onStatus(status); });
  updatePulse();
  replacePainter();
}

void PulsingSideHint::setInputs(Inputs inputs) {
  inputs_ = inputs;
  updatePulse();
  replacePainter();
}

// Disabled is checked first, so `active` has no effect on a disabled side.
double PulsingSideHint::opacity() const {
  if (!inputs_.enabled) return kDisabledOpacity;
  return inputs_.active ? kActiveOpacity : kIdleOpacity;
}

bool PulsingSideHint::eligible() const {
  return inputs_.enabled && !inputs_.active && !platform::ui::platformDisablesAnimations();
}

// Acts only when eligibility flips. animating_ stays true after the last pulse, so further
// rebuilds do not pulse again until the side has lost its eligibility and regained it.
void PulsingSideHint::updatePulse() {
  const bool canPulse = eligible();
  if (canPulse && !animating_) {
    animating_ = true;
    cycles_ = 0;
    animation_.setValue(0.0);
    animation_.forward();
  } else if (!canPulse && animating_) {
    // Cleared before stop(), so a status arriving from there cannot start another pulse in
    // onStatus.
    animating_ = false;
    animation_.stop();
  }
}

void PulsingSideHint::onStatus(AnimationStatus status) {
  if (status != AnimationStatus::completed || !animating_) return;
  // The count before this pulse decides: 0 and 1 start another run, 2 does not, which leaves
  // cycles_ at 3. The ring then rests invisible, since its alpha is 0 at value 1.
  const int before = cycles_++;
  if (before < kRepeats) {
    animation_.setValue(0.0);
    animation_.forward();
  }
}

// Must follow updatePulse, whose animating_ it reads.
void PulsingSideHint::replacePainter() {
  const PulsingSideHintPainter next{&animation_, animating_, inputs_.leading, opacity()};
  if (next.shouldRepaint(painter_)) {
    painter_ = next;
    update();
  }
}

void PulsingSideHint::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, size());
}

}  // namespace orvane::camera
