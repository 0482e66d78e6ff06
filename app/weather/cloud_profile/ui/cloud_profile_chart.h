#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "weather/cloud_profile/ui/cloud_profile_chart_state.h"
#include "weather/forecast/core/cloud_profile_chart.h"

namespace orvane::weather {

// What a cloud-profile chart view is built with.
struct CloudProfileChartConfig {
  std::shared_ptr<const CloudProfileChartData> data;
  bool fullScreen = false;          // interactive; else the compact preview
  std::function<void()> onTap{};    // compact form: the preview was tapped
  // The Sun's altitude (degrees) at a display-zone wall-clock time: the
  // sunbeam search of sunrise and sunset profiles.
  std::function<double(const base::DateTime& wallClock)> sunAltitudeAt{};
  // Sets the planning time to a display-zone wall-clock time; empty without
  // a planning context.
  std::function<void(const base::DateTime& wallClock)> setPlanningTime{};
};

// A white 18-px icon on black at 50 % with radius 8 and padding 5.
class ChartIconButton : public QAbstractButton {
 public:
  ChartIconButton(std::string icon, QWidget* parent);
  void setIcon(std::string icon);
  const std::string& iconName() const { return icon_; }
  QSize sizeHint() const override { return {28, 28}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
};

// The view hosting the cloud-profile painter. Compact: a 1.35 : 1 preview
// with rounded corners that is one tap target. Full screen: it fills its
// parent, takes the base-line, marker, cover and sunbeam gestures of one
// finger and the pinch of two, with the zoom and clear buttons at the
// bottom right.
class CloudProfileChart : public QWidget {
 public:
  explicit CloudProfileChart(CloudProfileChartConfig config, QWidget* parent = nullptr);

  // New chart data from the owner; the placements stay.
  void setData(std::shared_ptr<const CloudProfileChartData> data);
  const CloudProfileChartState& chartState() const { return state_; }
  const CloudProfileChartData& data() const { return *config_.data; }
  // The layout for the view's present size.
  CloudProfileLayout chartLayout() const;
  double fontSize() const;

  // The scale gesture as the fingers give it: one pointer drags and taps.
  void beginGesture(QPointF point, int pointers);
  void updateGesture(QPointF point, int pointers, double scale);
  void endGesture();
  void toggleZoom();
  void clearSelection();

  ChartIconButton* zoomButton() const { return zoom_; }
  ChartIconButton* closeButton() const { return close_; }

  bool hasHeightForWidth() const override { return !config_.fullScreen; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void changed();
  void placeButtons();

  CloudProfileChartConfig config_;
  CloudProfileChartState state_;
  ChartIconButton* zoom_ = nullptr;
  ChartIconButton* close_ = nullptr;
  bool pressed_ = false;
  int pointers_ = 0;
  double startDistance_ = 0;  // between the first two touch points
};

}  // namespace orvane::weather
