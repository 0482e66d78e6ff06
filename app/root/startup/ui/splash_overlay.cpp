#include "root/startup/ui/splash_overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::root {
namespace {

// The globe: a disc with its meridians and parallels.
void paintGlobe(QPainter& painter, QPointF centre, double radius, const platform::ui::ThemeColors& colors) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accentSoft);
  painter.drawEllipse(centre, radius, radius);
  QPen line(colors.accent, std::max(1.0, radius / 28));
  painter.setPen(line);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  for (double k : {0.35, 0.7}) painter.drawEllipse(centre, radius * k, radius);
  painter.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
  for (double k : {-0.5, 0.0, 0.5}) {
    const double y = centre.y() + radius * k;
    const double half = radius * std::sqrt(1 - k * k);
    painter.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
  }
}

// The ring around the globe, revealed clockwise from the top by an
// anti-aliased clip that sweeps `progress` of the full turn.
void paintRing(QPainter& painter, QPointF centre, double radius, double progress) {
  if (progress <= 0) return;
  const QRectF box(centre.x() - radius * 1.5, centre.y() - radius * 1.5, radius * 3, radius * 3);
  QPainterPath clip;
  clip.moveTo(centre);
  clip.arcTo(box, 90, -360 * std::min(progress, 1.0));
  clip.closeSubpath();
  painter.save();
  painter.setClipPath(clip);
  // White on the start screen's dark background, whatever the theme.
  painter.setPen(QPen(Qt::white, std::max(1.5, radius / 14)));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius * 1.3, radius * 0.42);
  painter.restore();
}

}  // namespace

SplashOverlay::SplashOverlay(std::function<void()> onFinished, QWidget* parent)
    : QWidget(parent), onFinished_(std::move(onFinished)), animation_(platform::ui::Motion{.duration = kDuration}) {
  tick_ = animation_.addListener([this] {
    const double t = animation_.value();
    if (splashFrameValues(t) != shownPieces_ || splashStagesFrame(t) != shownStages_) update();
  });
  status_ = animation_.addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status != platform::ui::AnimationStatus::completed || finishTimer_.active()) return;
    finishTimer_ = platform::ui::AnimationClock::current().callAfter(
        std::chrono::duration_cast<platform::ui::AnimationClock::Time>(kFinishDelay), [this] {
          if (onFinished_) onFinished_();
        });
  });
  animation_.forward();
}

void SplashOverlay::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.fillRect(rect(), kStartScreenBackground);

  const double t = animation_.value();
  const SplashFrameValues pieces = splashFrameValues(t);
  const SplashStagesFrame stages = splashStagesFrame(t);
  shownPieces_ = pieces;
  shownStages_ = stages;
  const StartLogoColumn column = startLogoColumn(size());
  const QPointF centre = column.logo.center();

  for (int piece = 0; piece < 3; ++piece) paintSplashSwoosh(painter, column.logo, piece, stages.swooshes[piece]);
  if (stages.burst) {
    painter.save();
    painter.setOpacity(std::clamp(stages.burst->opacity, 0.0, 1.0));
    stages.burst->painter.paint(painter, column.logo);
    painter.restore();
  }
  if (stages.flare) stages.flare->paint(painter, column.logo);
  // The ring, 1.3 times the globe's radius, spans the logo square.
  const double radius = column.side / 2 / 1.3;

  painter.save();
  painter.setOpacity(std::clamp(pieces.globeOpacity, 0.0, 1.0));
  painter.translate(centre);
  painter.scale(pieces.globeScale, pieces.globeScale);
  paintGlobe(painter, QPointF(0, 0), radius, colors);
  painter.restore();

  paintRing(painter, centre, radius, pieces.ringProgress);

  const QRectF box = column.wordmark;
  painter.setOpacity(std::clamp(pieces.wordmarkOpacity, 0.0, 1.0));
  QFont font = platform::ui::Theme::of(this).font(1.0);
  const QString wordmark = QStringLiteral("Orvane Zuzur");
  font.setBold(true);
  font.setPixelSize(std::max(8, static_cast<int>(box.height() * 0.6)));
  // Scaled down to fit the box's width as well.
  const double advance = QFontMetricsF(font).horizontalAdvance(wordmark);
  if (advance > box.width()) font.setPixelSize(std::max(8, static_cast<int>(font.pixelSize() * box.width() / advance)));
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(box, Qt::AlignCenter, wordmark);
}

}  // namespace orvane::root
