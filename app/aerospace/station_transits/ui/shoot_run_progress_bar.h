#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "aerospace/station_transits/station_pass_shoot_run.h"

namespace orvane::aerospace {

// Paints the strip of shot segments: `count` segments in `segment` on a
// `track` in the given rectangle.
using ShotStripPainter = std::function<void(QPainter&, const QRectF&, int count, const QColor& segment,
                                            const QColor& track)>;

// The progress of a pass capture: the strip of planned frames and, under it,
// an arrow that moves along it as the run goes.
// Redrawn every half second while a run is attached.
class ShootRunProgressBar : public QWidget {
 public:
  static constexpr int kStripHeight = 20;
  static constexpr int kArrowRowHeight = 16;

  ShootRunProgressBar(StationPassShotPlan plan, std::shared_ptr<StationPassShootRun> run,
                          ShotStripPainter paintStrip, QWidget* parent = nullptr);

  void setRun(std::shared_ptr<StationPassShootRun> run);
  // The arrow's left edge now, none while it is hidden.
  std::optional<double> arrowLeft() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StationPassShotPlan plan_;
  std::shared_ptr<StationPassShootRun> run_;
  ShotStripPainter paintStrip_;
  QTimer redraw_;
};

}  // namespace orvane::aerospace
