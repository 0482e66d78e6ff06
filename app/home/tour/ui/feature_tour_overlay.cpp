#include "home/tour/ui/feature_tour_overlay.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <utility>

#include "common/settings/argb_color_qt.h"
#include "common/l10n/view_message.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/shared_controls.h"
#include "home/tour/core/tour_pointer.h"
#include "home/tour/feature_tour.h"
#include "map/painters/tour_pointer_arrow_painter.h"
#include "platform/ui/animation_preference.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr int kMargin = 12;
constexpr double kFrameGap = 6;
constexpr double kPulseSpread = 8;
constexpr double kCornerRadius = 10;
constexpr int kRingBand = 14;

TourRect toTourRect(const QRectF& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
QRectF toQRect(const TourRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Turns the painter so that the arrow, drawn pointing right in a 72 x 40
// box, points along `side` in `box`.
void turnToSide(QPainter& painter, TourPointerSide side, const QRectF& box) {
  switch (side) {
    case TourPointerSide::right:  // left of the element, pointing right
      painter.translate(box.left(), box.top());
      break;
    case TourPointerSide::left:  // right of the element, pointing left
      painter.translate(box.right(), box.bottom());
      painter.rotate(180);
      break;
    case TourPointerSide::down:  // above the element, pointing down
      painter.translate(box.right(), box.top());
      painter.rotate(90);
      break;
    case TourPointerSide::up:  // below the element, pointing up
      painter.translate(box.left(), box.bottom());
      painter.rotate(270);
      break;
  }
}

}  // namespace

FeatureTourOverlay::FeatureTourOverlay(std::shared_ptr<FeatureTour> run, std::function<void()> onClose,
                                       QWidget* parent)
    : QWidget(parent), run_(std::move(run)) {
  setObjectName("featureTourOverlay");
  setAttribute(Qt::WA_NoSystemBackground);
  auto* close = new common::RoundIconButton("close", std::move(onClose), {}, this);
  close->setObjectName("featureTourClose");
  closeButton_ = close;
  highlightListener_ = run_->highlight.addListener([this] {
    if (run_->highlight.value()) ensurePulse();
    placeControls();
    update();
  });
  if (run_->highlight.value()) ensurePulse();
}

FeatureTourOverlay::~FeatureTourOverlay() { disposeHighlightOverlay(); }

void FeatureTourOverlay::disposeHighlightOverlay() {
  pulseStatusListener_.remove();
  pulseListener_.remove();
  if (pulse_) pulse_->stop();
  pulse_.reset();
}

platform::ui::Animation& FeatureTourOverlay::ensurePulse() {
  if (pulse_) return *pulse_;
  pulse_ = std::make_unique<platform::ui::Animation>(platform::ui::Motion{kPulse, platform::ui::curves::easeOut});
  pulseListener_ = pulse_->addListener([this] {
    if (run_->highlight.value()) update();
  });
  // Out and back, for as long as the layer lives.
  pulseStatusListener_ = pulse_->addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status == platform::ui::AnimationStatus::completed) pulse_->reverse();
    if (status == platform::ui::AnimationStatus::dismissed) pulse_->forward();
  });
  pulse_->forward();
  return *pulse_;
}

double FeatureTourOverlay::pointerMotion() {
  constexpr double kStillMotion = 0.6;
  return platform::ui::platformDisablesAnimations() ? kStillMotion : ensurePulse().value();
}

std::optional<QRect> FeatureTourOverlay::highlightedRect() const {
  const std::optional<QRect>& global = run_->highlight.value();
  if (!global) return std::nullopt;
  return QRect(mapFromGlobal(global->topLeft()), global->size());
}

std::optional<QRectF> FeatureTourOverlay::pointerBox() const {
  const std::optional<QRect> target = highlightedRect();
  if (!target) return std::nullopt;
  const TourRect element = toTourRect(QRectF(*target));
  const TourPointerSide side = chooseTourPointerSide(element, width(), height(), 0);
  return toQRect(placeTourPointer(side, element, width(), height(), 0));
}

void FeatureTourOverlay::placeControls() {
  const int edge = common::RoundIconButton::kSize;
  const std::optional<QRectF> box = pointerBox();
  // Idle: at the left edge a third of the way down; pointing: beside the
  // arrow's tail, away from the control, kept on screen.
  QPoint corner(kMargin, height() / 3);
  if (box) {
    const std::optional<QRect> target = highlightedRect();
    const TourPointerSide side = chooseTourPointerSide(toTourRect(QRectF(*target)), width(), height(), 0);
    const TourRect square = tourEndButtonSquare(side, toTourRect(*box), edge, 4);
    corner = QPoint(static_cast<int>(square.x), static_cast<int>(square.y));
    corner.setX(std::clamp(corner.x(), kMargin, std::max(kMargin, width() - edge - kMargin)));
    corner.setY(std::clamp(corner.y(), kMargin, std::max(kMargin, height() - edge - kMargin)));
  }
  closeButton_->setGeometry(corner.x(), corner.y(), edge, edge);
  // Only the end button, the pointer and the frame take input: the user
  // goes on using the window under the tour.
  QRegion input(closeButton_->geometry());
  if (box) input += box->toAlignedRect();
  if (const std::optional<QRect> target = highlightedRect()) {
    const QRect frame = target->adjusted(-kRingBand, -kRingBand, kRingBand, kRingBand);
    input += QRegion(frame).subtracted(QRegion(target->adjusted(2, 2, -2, -2)));
  }
  setMask(input);
}

bool FeatureTourOverlay::event(QEvent* event) {
  // The texts come once the overlay sits in the window, and again with the language.
  if (event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange) {
    closeButton_->setToolTip(common::viewMessage(this, "fi_tour_end"));
    closeButton_->setAccessibleName(closeButton_->toolTip());
  }
  return QWidget::event(event);
}

void FeatureTourOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeControls();
}

void FeatureTourOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const std::optional<QRect> target = highlightedRect();
  if (!target) return;
  const QRectF frame = QRectF(*target).adjusted(-kFrameGap, -kFrameGap, kFrameGap, kFrameGap);
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(accent, 3));
  painter.drawRoundedRect(frame, kCornerRadius, kCornerRadius);
  // The pulse: a second frame that grows outwards and fades, and the pointer
  // moving to and fro.
  const double t = ensurePulse().value();
  const double spread = kPulseSpread * t;
  QColor ring = accent;
  ring.setAlphaF(0.8 * (1.0 - t));
  painter.setPen(QPen(ring, 2));
  painter.drawRoundedRect(frame.adjusted(-spread, -spread, spread, spread), kCornerRadius + spread,
                          kCornerRadius + spread);
  if (const std::optional<QRectF> box = pointerBox()) {
    const TourPointerSide side = chooseTourPointerSide(toTourRect(QRectF(*target)), width(), height(), 0);
    painter.save();
    turnToSide(painter, side, *box);
    const map::TourPointerArrowPainter arrow{pointerMotion(), common::toQColor(common::currentPalette().guide)};
    arrow.paint(painter, QSizeF(72, 40));
    painter.restore();
  }
}

}  // namespace orvane::home
