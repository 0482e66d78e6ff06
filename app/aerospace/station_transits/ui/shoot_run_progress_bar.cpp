/*
 * Draws the planned frames as a strip with an arrow below it marking the run's progress. The
 * arrow's position is not stored: each paint derives it from the plan, the run and the current
 * time, so the timer has only to request repaints. setRun() ties that timer to the presence of a
 * run.
 */
#include "aerospace/station_transits/ui/shoot_run_progress_bar.h"

#include <QPainter>

#include "aerospace/station_transits/shoot_run_progress.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

ShootRunProgressBar::ShootRunProgressBar(StationPassShotPlan plan, std::shared_ptr<StationPassShootRun> run,
                                                 ShotStripPainter paintStrip, QWidget* parent)
    : QWidget(parent), plan_(std::move(plan)), paintStrip_(std::move(paintStrip)) {
  setObjectName(QStringLiteral("shootRunProgressBar"));
  setFixedHeight(kStripHeight + kArrowRowHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  redraw_.setInterval(500);
  connect(&redraw_, &QTimer::timeout, this, [this] { update(); });
  platform::ui::Theme::repaintOnChange(this);
  // Goes through setRun() so that a run given at construction also starts the timer.
  setRun(std::move(run));
}

void ShootRunProgressBar::setRun(std::shared_ptr<StationPassShootRun> run) {
  run_ = std::move(run);
  if (run_) {
    redraw_.start();
  } else {
    redraw_.stop();
  }
  // Repaints at once, so a detached run's arrow disappears although the timer has stopped.
  update();
}

std::optional<double> ShootRunProgressBar::arrowLeft() const {
  if (!run_) return std::nullopt;
  const base::DateTime now = passShootNow();
  const std::optional<double> fraction = shootProgressFraction(plan_, run_.get(), now);
  if (!fraction) return std::nullopt;
  // The fraction is mapped onto the current width, so the arrow stays in proportion after a
  // resize.
  return shootProgressArrowLeft(*fraction, width());
}

QSize ShootRunProgressBar::sizeHint() const { return {240, kStripHeight + kArrowRowHeight}; }

void ShootRunProgressBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  if (paintStrip_) {
    paintStrip_(painter, QRectF(0, 0, width(), kStripHeight), static_cast<int>(plan_.frames.size()), colors.accent,
                colors.border);
  }
  // The icon spans y = 12 to 34 (20 - 8, then 22 more), which fits the widget's fixed height of
  // 36.
  if (const std::optional<double> left = arrowLeft()) {
    // 22 px, its top 8 px above the arrow row so it reaches up to the strip.
    platform::ui::paintMaterialIcon(painter, QRectF(*left, kStripHeight - 8, 22, 22), "arrow_drop_up_rounded",
                                    colors.accent, 22);
  }
}

}  // namespace orvane::aerospace
