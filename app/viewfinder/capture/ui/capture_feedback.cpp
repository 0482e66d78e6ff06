/*
 * Gives the visual answer to a taken picture: a white flash, and a framed copy of the picture that
 * flies from the middle of the screen into a target rectangle. In both widgets an animation's
 * ticks request repaints, painting reads its current value, and a status listener decides what
 * follows its completion. The flash is set off by the controller's picture count. flyPictureToRect
 * puts the flying view on the root overlay and waits on a completer that either the landing or the
 * view's destruction completes.
 */
#include "viewfinder/capture/ui/capture_feedback.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/completer.h"
#include "platform/ui/box_shadow.h"
#include "platform/ui/overlay_host.h"
#include "viewfinder/capture/vr_capture_controller.h"

namespace orvane::viewfinder {
namespace {

constexpr platform::ui::CubicCurve kFlyCurve{0.645, 0.045, 0.355, 1.0};

// Gives a at t = 0 and b at t = 1; t is not clamped, so values outside that range extrapolate.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// The count at construction is taken as already seen, so earlier pictures do not flash. The
// controller is kept by reference and must outlive this widget.
CaptureShutterFlash::CaptureShutterFlash(VrCaptureController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), seenCount_(controller.picturesTaken.value()),
      animation_(platform::ui::Motion{kHalf, platform::ui::curves::linear}) {
  setObjectName(QStringLiteral("captureShutterFlash"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  countListener_ = controller_.picturesTaken.addListener([this] { onCount(); });
  tick_ = animation_.addListener([this] { update(); });
  status_ = animation_.addStatusListener([this](platform::ui::AnimationStatus status) {
    // The way up ends in the completed status, and reversing there plays the second half of the
    // flash.
    if (status == platform::ui::AnimationStatus::completed && isVisible()) animation_.reverse();
  });
}

void CaptureShutterFlash::onCount() {
  const int count = controller_.picturesTaken.value();
  // A notification that leaves the count unchanged must not flash.
  if (count == seenCount_) return;
  seenCount_ = count;
  // Going back to 0 restarts a flash that is still running, so pictures in quick succession each
  // begin from transparent.
  animation_.setValue(0);
  animation_.forward();
}

void CaptureShutterFlash::paintEvent(QPaintEvent*) {
  if (opacity() <= 0) return;
  QPainter painter(this);
  painter.setOpacity(opacity());
  painter.fillRect(rect(), Qt::white);
}

// A screen of 1000 x 2000 gives a rectangle of 720 x 840 at (140, 580).
QRectF flyToStartRect(QSizeF screen) {
  const double width = screen.width() * 0.72;
  const double height = screen.height() * 0.42;
  return {(screen.width() - width) / 2, (screen.height() - height) / 2, width, height};
}

// All values but the opacity run linearly in t, since the easing is already in it. The opacity
// stays 1 up to t = 0.78 and then falls to 0 at t = 1: at 0.89 it is 1 - 0.11 / 0.22 = 0.5.
FlyToFrame flyToFrame(double t, const QRectF& start, const QRectF& target) {
  return {.rect = QRectF(lerp(start.left(), target.left(), t), lerp(start.top(), target.top(), t),
                         lerp(start.width(), target.width(), t), lerp(start.height(), target.height(), t)),
          .opacity = t < 0.78 ? 1.0 : std::clamp(1 - (t - 0.78) / 0.22, 0.0, 1.0),
          .cornerRadius = lerp(18, 8, t),
          .rotation = lerp(-0.03, 0, t),
          .shadowBlur = lerp(28, 4, t),
          .shadowOffset = lerp(14, 2, t),
          .frameWidth = lerp(6, 1, t)};
}

PictureFlyToView::PictureFlyToView(QImage picture, QRectF target, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)), target_(target), onDone_(std::move(onDone)),
      animation_(platform::ui::Motion{kDuration, kFlyCurve}) {
  setObjectName(QStringLiteral("pictureFlyTo"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  tick_ = animation_.addListener([this] { update(); });
  status_ = animation_.addStatusListener([this](platform::ui::AnimationStatus status) {
    // Reports the landing only while the view is visible; flyPictureToRect covers a view that is
    // destroyed earlier through its destroyed signal.
    if (status == platform::ui::AnimationStatus::completed && isVisible() && onDone_) onDone_();
  });
  animation_.forward();
}

FlyToFrame PictureFlyToView::frame() const {
  // The start is worked out from the current size at each call, so a resize in flight moves the
  // start while target_ stays as given.
  return flyToFrame(animation_.value(), flyToStartRect(size()), target_);
}

void PictureFlyToView::paintEvent(QPaintEvent*) {
  const FlyToFrame f = frame();
  if (f.opacity <= 0) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setOpacity(f.opacity);
  // The origin moves to the rectangle's centre so that the rotation turns the picture about its
  // middle; everything below is drawn around (0, 0).
  painter.translate(f.rect.center());
  // QPainter takes degrees: the starting -0.03 radians are about -1.7 degrees.
  painter.rotate(f.rotation * 180 / M_PI);
  const QRectF box(-f.rect.width() / 2, -f.rect.height() / 2, f.rect.width(), f.rect.height());
  const platform::ui::BoxShadow shadow{.color = QColor(0, 0, 0, 71), .offset = QPointF(0, f.shadowOffset),
                                       .blurRadius = f.shadowBlur};
  const std::span<const platform::ui::BoxShadow> shadows(&shadow, 1);
  const QRect area = platform::ui::shadowBounds(box, shadows);
  // The shadow is drawn before the white frame, which then covers its inner part.
  painter.drawImage(area, platform::ui::renderBoxShadows(box, platform::ui::CornerRadii::all(f.cornerRadius), shadows,
                                                         area, devicePixelRatioF()));
  QPainterPath frame;
  frame.addRoundedRect(box, f.cornerRadius, f.cornerRadius);
  painter.fillPath(frame, Qt::white);
  const QRectF inner = box.adjusted(f.frameWidth, f.frameWidth, -f.frameWidth, -f.frameWidth);
  const double innerRadius = f.cornerRadius * 0.72;
  QPainterPath clip;
  clip.addRoundedRect(inner, innerRadius, innerRadius);
  painter.setClipPath(clip);
  // Cover: the picture fills the frame, cut at its longer side.
  const QSizeF scaled = QSizeF(picture_.size()).scaled(inner.size(), Qt::KeepAspectRatioByExpanding);
  // The clip cuts off the overhang: a 400 x 300 picture in a 200 x 200 opening is scaled to about
  // 267 x 200 and loses some 33 px at each side.
  painter.drawImage(QRectF(inner.center().x() - scaled.width() / 2, inner.center().y() - scaled.height() / 2,
                           scaled.width(), scaled.height()),
                    picture_);
}

QCoro::Task<> flyPictureToRect(QWidget* page, QByteArray picture, QRect target) {
  platform::ui::OverlayHost* overlay = page != nullptr ? platform::ui::OverlayHost::rootOf(page) : nullptr;
  if (overlay == nullptr) co_return;
  // The target comes in global coordinates while the view draws in the overlay's, so both corners
  // are mapped.
  const QRectF local(overlay->mapFromGlobal(target.topLeft()), overlay->mapFromGlobal(target.bottomRight()));
  platform::Completer<void> landed;
  // The entry is created empty because the landing handler must capture it before the view exists;
  // insert fills it in below.
  auto entry = std::make_shared<platform::ui::OverlayEntry>();
  auto* view = new PictureFlyToView(QImage::fromData(picture), local, [landed, entry] {
    if (landed.isCompleted()) return;
    entry->remove();
    landed.complete();
  });
  *entry = overlay->insert(view, platform::ui::OverlayPlacement::fill());
  // A page closed meanwhile takes the view with it: the flight ends there.
  QObject::connect(view, &QObject::destroyed, [landed] {
    // The view is also destroyed after a normal landing, so this check keeps the completer from
    // being completed a second time.
    if (!landed.isCompleted()) landed.complete();
  });
  co_await landed;
}

}  // namespace orvane::viewfinder
