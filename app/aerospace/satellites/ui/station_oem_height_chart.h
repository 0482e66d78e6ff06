#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "aerospace/satellites/core/orbit_messages.h"
#include "aerospace/satellites/core/station_height_chart_window.h"
#include "common/format/format_context.h"
#include "map/painters/station_height_chart_painter.h"

class QBoxLayout;

namespace orvane::common::inline widgets {
class ThemedText;
}

namespace orvane::aerospace {

class ChartReadout;

// The tick text of the height chart's time axis in local time: month and day
// ("Md") when the chart spans more than 2 days (172800 s), else month and day
// over the time of day.
std::string chartTimeLabel(const common::FormatContext& context, const base::DateTime& instant, double spanSeconds);

// The painted chart area of the station height chart; it takes every touch
// (one finger inspects, two zoom and pan) and mouse drags as one finger.
class StationHeightChartArea : public QWidget {
 public:
  using Gesture = std::function<void(int pointerCount, double focalX, double horizontalScale, bool start)>;
  StationHeightChartArea(Gesture onGesture, std::function<void()> onEnd, QWidget* parent = nullptr);

  void setPainterInputs(map::StationHeightChartPainter painter);
  const map::StationHeightChartPainter& painterInputs() const { return painter_; }
  // How many times the inputs changed enough to repaint.
  int repaintRequests() const { return repaintRequests_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  Gesture onGesture_;
  std::function<void()> onEnd_;
  map::StationHeightChartPainter painter_;
  int repaintRequests_ = 0;
  int touchCount_ = 0;
  double touchStartSpread_ = 0;
};

// The interactive chart of a crewed station's height over the span of its
// OEM ephemeris: the read-out of the selected vector with a reset button,
// the chart area, the gesture hint and the height range with the source.
// With a landscape header the texts stand in a side column beside the chart.
class StationOemHeightChart : public QWidget {
 public:
  // `clock` gives the current instant (the synchronised now in the app).
  StationOemHeightChart(OemEphemeris ephemeris, QWidget* landscapeHeader, std::function<base::DateTime()> clock,
                        QWidget* parent = nullptr);

  const StationHeightChartWindow& window() const { return window_; }
  StationHeightChartArea* chartArea() const { return area_; }
  ChartReadout* readout() const { return readout_; }
  common::ThemedText* hint() const { return hint_; }
  QString selectedTimeText() const;
  QString rangeText() const;
  // Runs the reset button's action.
  void resetWindow();

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void onGesture(int pointerCount, double focalX, double horizontalScale, bool start);

  OemEphemeris ephemeris_;
  std::function<base::DateTime()> clock_;
  StationHeightChartWindow window_;
  std::shared_ptr<const std::vector<map::HeightChartSample>> samples_;
  bool landscape_ = false;
  QWidget* side_ = nullptr;
  QBoxLayout* readoutSlot_ = nullptr;
  ChartReadout* readout_ = nullptr;
  StationHeightChartArea* area_ = nullptr;
  common::ThemedText* hint_ = nullptr;
  common::ThemedText* range_ = nullptr;
};

}  // namespace orvane::aerospace
