#pragma once

#include <QWidget>

#include <functional>

#include "planning/meteors/ui/meteor_activity_chart_painter.h"

namespace orvane::planning {

// The chart of the meteor shower page: a box of 240 pixels painted by its
// MeteorActivityChartPainter; pressing and dragging report the x position
// and the width, releasing reports the end of the gesture.
class MeteorActivityChart : public QWidget {
 public:
  static constexpr int kHeight = 240;

  struct Callbacks {
    std::function<void(double x, double width)> onPointer;
    std::function<void()> onRelease;
  };
  MeteorActivityChart(MeteorActivityChartPainter painter, Callbacks callbacks, QWidget* parent = nullptr);

  // Takes the new painter; repaints when it differs from the current one.
  void setPainter(MeteorActivityChartPainter painter);
  const MeteorActivityChartPainter& painter() const { return painter_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MeteorActivityChartPainter painter_;
  Callbacks callbacks_;
};

}  // namespace orvane::planning
