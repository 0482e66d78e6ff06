#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "planning/meteors/core/meteor_details_series.h"
#include "planning/meteors/core/meteor_shower.h"
#include "planning/meteors/meteor_shower_details_state.h"

class QPainter;

namespace orvane::planning {

// What the activity chart draws: the predicted ZHR over the period, the
// observed meteors per day, the radiant's and the Moon's altitudes and the
// picked time.
struct MeteorActivityChartInputs {
  double baseFontSize = 14;
  MeteorShowerRecord shower;
  std::vector<ObservedDayCount> observedCounts;
  base::DateTime windowStart;
  base::DateTime windowEnd;
  base::DateTime peak;
  base::DateTime pickedTime;
  std::vector<AltitudeSample> moonSeries;
  std::vector<AltitudeSample> radiantSeries;
  double latitude = 0;
  double longitude = 0;
  bool fullScreen = false;
};

// The chart's line colours, shared with its legend.
QColor meteorRadiantColour();   // purple (191, 90, 242)
QColor meteorObservedColour();  // green (76, 217, 100)

// Paints the chart into `size`: the plot range from kMeteorChartLeft to the
// width − 30 shows `shownStart`..`shownEnd` (the period, or the full-screen
// chart's zoomed part of it); ZHR on the left axis, altitude 0..90° on the right.
void paintMeteorActivityChart(QPainter& painter, QSizeF size, const MeteorActivityChartInputs& inputs,
                              const QWidget* themed, const base::DateTime& shownStart, const base::DateTime& shownEnd);

// The chart of the details page: a box of 240 pixels; pressing and dragging
// report the x position and the width, releasing reports the end.
class MeteorActivityChart : public QWidget {
 public:
  static constexpr int kHeight = 240;

  struct Callbacks {
    std::function<void(double x, double width)> onPointer;
    std::function<void()> onRelease;
  };
  MeteorActivityChart(MeteorActivityChartInputs inputs, Callbacks callbacks, QWidget* parent = nullptr);

  void setInputs(MeteorActivityChartInputs inputs);
  const MeteorActivityChartInputs& inputs() const { return inputs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MeteorActivityChartInputs inputs_;
  Callbacks callbacks_;
};

// The full-screen chart: the wheel (or a horizontal pinch) zooms into a day
// range around the pointer, dragging pans, a double click resets, and a
// click picks the time under it.
class MeteorZoomableChart : public QWidget {
 public:
  MeteorZoomableChart(MeteorActivityChartInputs inputs, std::function<void(const base::DateTime&)> onPick,
                      QWidget* parent = nullptr);

  const base::DateTime& shownStart() const { return shownStart_; }
  const base::DateTime& shownEnd() const { return shownEnd_; }
  // Zooms by `factor` (above 1 narrows) around the x position.
  void zoomAt(double x, double factor);
  void resetZoom();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void setShown(std::int64_t startSeconds, std::int64_t lengthSeconds);

  MeteorActivityChartInputs inputs_;
  std::function<void(const base::DateTime&)> onPick_;
  base::DateTime shownStart_;
  base::DateTime shownEnd_;
  std::optional<double> dragX_;
  bool dragged_ = false;
};

}  // namespace orvane::planning
