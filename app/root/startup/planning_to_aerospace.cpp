#include "root/startup/planning_to_aerospace.h"

#include <QPainter>

#include "aerospace/station_transits/ports.h"
#include "planning/photo_calculators/controls/chart_painters.h"

namespace orvane::root {

void connectPlanningToAerospace() {
  aerospace::shootRunStripPort.fill({.paintStrip = [](QPainter& painter, const QRectF& rect, int count,
                                                      const QColor& segment, const QColor& track) {
    painter.save();
    painter.translate(rect.topLeft());
    planning::ShotSegmentsPainter{.count = count, .segmentColour = segment, .trackColour = track}.paint(painter,
                                                                                                       rect.size());
    painter.restore();
  }});
}

}  // namespace orvane::root
