/*
 * Draws a round button and tells a tap from a long press. A left press starts a timer; if that
 * fires first, startLongPress marks the press as long and the release can end a hold, otherwise a
 * release inside the button is a tap. What is drawn and which callbacks run both depend on
 * params_, which the owner may replace at any moment, even from within a callback.
 */
#include "camera/remote/ui/round_capture_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/ui/animation.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

RoundCaptureButton::RoundCaptureButton(RoundCaptureButtonParams params, QWidget* parent) : QWidget(parent) {
  setFixedSize(kDiameter, kDiameter);
  setParams(std::move(params));
  platform::ui::Theme::repaintOnChange(this);
}

void RoundCaptureButton::setParams(RoundCaptureButtonParams params) {
  // Worked out before params_ is overwritten. An animation that is unchanged but has no active
  // listener counts as new, so listening starts again; otherwise the listener is left alone when
  // other parameters change.
  const bool newAnimation =
      params.pressAnimation != params_.pressAnimation || (params.pressAnimation && !animationListener_.active());
  params_ = std::move(params);
  setObjectName(params_.tag);
  setCursor(params_.busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
  if (newAnimation) {
    animationListener_ = {};
    if (params_.pressAnimation != nullptr) {
      animationListener_ = params_.pressAnimation->addListener([this] { update(); });
    }
  }
  update();
}

// Forgets the press without running a callback. With pressed_ false, the release that follows is
// ignored.
void RoundCaptureButton::cancelPress() {
  pressed_ = false;
  longPressed_ = false;
  longPressTimer_.remove();
}

QColor RoundCaptureButton::fillColor() const {
  const auto& colours = platform::ui::Theme::of(this).colors();
  // The stop state wins over hold mode, and the ink in paintEvent is chosen in the same order so
  // that content and fill keep their contrast.
  if (params_.stopState) return colours.statusBad;
  if (params_.holdMode) return colours.accentInk;
  return colours.accent;
}

double RoundCaptureButton::scale() const {
  if (params_.pressAnimation == nullptr) return 1.0;
  return platform::ui::Animation::lerp(1.0, kPressedScale, params_.pressAnimation->value());
}

void RoundCaptureButton::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  // Moving the centre to the origin and back makes the button shrink about its middle and not
  // towards the top left corner.
  painter.translate(centre);
  painter.scale(scale(), scale());
  painter.translate(-centre);
  const QRectF box(0, 0, kDiameter, kDiameter);

  painter.setPen(Qt::NoPen);
  painter.setBrush(fillColor());
  painter.drawEllipse(box);
  // The content's colour: the owner's, else the ink on the accent, the accent
  // on the ink, white on the stop colour.
  const QColor ink = params_.content.color ? *params_.content.color
                     : params_.stopState   ? QColor(Qt::white)
                     : params_.holdMode    ? colours.accent
                                           : colours.accentInk;
  if (!params_.content.icon.empty()) {
    platform::ui::paintMaterialIcon(painter, box, params_.content.icon, ink,
                                    params_.content.size > 0 ? params_.content.size : 26);
  } else if (!params_.content.text.isEmpty()) {
    QFont font = platform::ui::Theme::of(this).font(1.0, 700);
    if (params_.content.size > 0) font.setPixelSize(params_.content.size);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, params_.content.text);
  }

  // The ring runs over the circle's rim, so that it shows around a button of
  // the box's own size.
  if (params_.progress) {
    // A stroke is centred on its path, so insetting by half its width keeps the ring inside the
    // circle and the widget.
    const QRectF ring = box.adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);
    QColor track(Qt::white);
    track.setAlphaF(0.24f);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, kRingWidth));
    painter.drawEllipse(ring);
    const double fill = std::clamp(*params_.progress, 0.0, 1.0);
    if (fill > 0) {
      painter.setPen(QPen(Qt::white, kRingWidth, Qt::SolidLine, Qt::FlatCap));
      // From twelve o'clock, clockwise; Qt counts sixteenths of a degree.
      painter.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(fill * 360 * 16)));
    }
  }
}

void RoundCaptureButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  longPressed_ = false;
  longPressTimer_ = platform::ui::AnimationClock::current().callAfter(
      std::chrono::duration_cast<platform::ui::AnimationClock::Time>(platform::ui::kLongPressTimeout),
      [this] { startLongPress(); });
}

void RoundCaptureButton::startLongPress() {
  // Set even when no hold starts, so a long press on a busy button or one without onHoldStart does
  // not turn into a tap on release.
  longPressed_ = true;
  // Called from a copy: the owner may hand over new parameters meanwhile.
  if (params_.onHoldStart && !params_.busy && !params_.stopState) std::function<void()>(params_.onHoldStart)();
}

void RoundCaptureButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  // Stops the timer, or it could fire after the release and start a hold with no button down.
  longPressTimer_.remove();
  if (longPressed_) {
    longPressed_ = false;
    // holdMode is read now and not at the press, since onHoldStart may have led the owner to
    // change it. The pointer's position is not checked, so a hold also ends when released outside
    // the button.
    if (params_.holdMode && params_.onHoldEnd && !params_.busy) std::function<void()>(params_.onHoldEnd)();
    return;
  }
  // The test uses the widget's square, so a release in a corner outside the drawn circle still
  // counts as a tap.
  if (params_.busy || !rect().contains(event->position().toPoint())) return;
  if (params_.onTap) std::function<void()>(params_.onTap)();
}

void RoundCaptureButton::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A press cut off by hiding is neither a tap nor a long press.
  pressed_ = false;
  longPressed_ = false;
  longPressTimer_.remove();
}

}  // namespace orvane::camera
