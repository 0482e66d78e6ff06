#include "home/tour/ui/feature_tour_overlay.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "common/widgets/controls/shared_controls.h"
#include "home/tour/feature_tour_run.h"
#include "platform/ui/theme.h"

namespace orvane::home {

namespace {

constexpr int kMargin = 12;
constexpr double kFrameGap = 6;
constexpr double kPulseSpread = 8;
constexpr double kCornerRadius = 10;

}  // namespace

FeatureTourOverlay::FeatureTourOverlay(std::shared_ptr<FeatureTourRun> run, std::function<void()> onClose,
                                       QWidget* parent)
    : QWidget(parent), run_(std::move(run)), pulse_({kPulse, platform::ui::curves::easeOut}) {
  setObjectName("featureTourOverlay");
  setAttribute(Qt::WA_NoSystemBackground);
  auto* close = new common::RoundIconButton("close", std::move(onClose), {}, this);
  close->setObjectName("featureTourClose");
  closeButton_ = close;
  highlightListener_ = run_->highlight.addListener([this] { update(); });
  pulseListener_ = pulse_.addListener([this] {
    if (run_->highlight.value()) update();
  });
  // The pulse starts again each time it completes, for as long as the layer lives.
  pulseStatusListener_ = pulse_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status != platform::ui::AnimationStatus::completed) return;
    pulse_.setValue(0);
    pulse_.forward();
  });
  pulse_.forward();
}

std::optional<QRect> FeatureTourOverlay::highlightedRect() const {
  const std::optional<QRect>& global = run_->highlight.value();
  if (!global) return std::nullopt;
  return QRect(mapFromGlobal(global->topLeft()), global->size());
}

void FeatureTourOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  closeButton_->setGeometry(width() - common::RoundIconButton::kSize - kMargin, kMargin,
                            common::RoundIconButton::kSize, common::RoundIconButton::kSize);
}

void FeatureTourOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath dim;
  dim.addRect(rect());
  const std::optional<QRect> target = highlightedRect();
  QRectF frame;
  if (target) {
    frame = QRectF(*target).adjusted(-kFrameGap, -kFrameGap, kFrameGap, kFrameGap);
    QPainterPath hole;
    hole.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    dim = dim.subtracted(hole);
  }
  painter.fillPath(dim, QColor(0, 0, 0, 72));
  if (!target) return;
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(accent, 3));
  painter.drawRoundedRect(frame, kCornerRadius, kCornerRadius);
  // The pulse: a second frame that grows outwards and fades.
  const double t = pulse_.value();
  const double spread = kPulseSpread * t;
  QColor ring = accent;
  ring.setAlphaF(0.8 * (1.0 - t));
  painter.setPen(QPen(ring, 2));
  painter.drawRoundedRect(frame.adjusted(-spread, -spread, spread, spread), kCornerRadius + spread,
                          kCornerRadius + spread);
}

}  // namespace orvane::home
