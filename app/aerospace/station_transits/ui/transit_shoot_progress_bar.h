#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "aerospace/station_transits/station_transit_shoot_run.h"

namespace orvane::aerospace {

// Paints the strip of shot segments: `count` segments in `segment` on a
// `track` in the given rectangle.
using ShotStripPainter = std::function<void(QPainter&, const QRectF&, int count, const QColor& segment,
                                            const QColor& track)>;

// The progress of a transit capture on the transit's card: the strip of
// planned shots and, under it, an arrow that moves along it as the run goes.
// Redrawn every half second while a run is attached.
class TransitShootProgressBar : public QWidget {
 public:
  static constexpr int kStripHeight = 20;
  static constexpr int kArrowRowHeight = 16;

  TransitShootProgressBar(StationTransitShotPlan plan, std::shared_ptr<StationTransitShootRun> run,
                          ShotStripPainter paintStrip, QWidget* parent = nullptr);

  void setRun(std::shared_ptr<StationTransitShootRun> run);
  // The arrow's left edge now, none while it is hidden.
  std::optional<double> arrowLeft() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StationTransitShotPlan plan_;
  std::shared_ptr<StationTransitShootRun> run_;
  ShotStripPainter paintStrip_;
  QTimer redraw_;
};

}  // namespace orvane::aerospace
