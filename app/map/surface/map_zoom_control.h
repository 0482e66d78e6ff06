#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "common/geo/map_view_geometry.h"
#include "map/surface/core/zoom_thumb_drag.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::map {

class HomeMapCamera;

// The colour of a pin alert: none for none, caution outside the view, bad far away.
std::optional<QColor> pinAlertColor(const QWidget* context, common::HomeMapPinAlert alert);

// The zoom range of the home map's current engine.
EngineZoomRange currentEngineZoomRange();

// What the zoom control asks of the home page it stands on.
struct MapZoomControlHost {
  // A tap on the thumb: bring the pins into view.
  std::function<void()> frame{};
  // The plus and minus buttons: one zoom level in or out.
  std::function<void(double delta)> zoomBy{};
  // The point to keep in place while zooming (Web Mercator fractions) when it
  // is visible at the given camera, else none.
  std::function<std::optional<common::PlanePoint>(common::GeoPoint centre, double zoom)> zoomFocus{};
};

// The vertical zoom pill beside the home map: a plus and a minus button
// around a drag thumb, or only the thumb when compact. Dragging the thumb
// zooms continuously; tapping it frames the pins. The thumb's arrows take
// the colour of the camera pin's alert.
class MapZoomControl : public QWidget {
 public:
  static constexpr int kWidth = 42;
  static constexpr int kFullHeight = 128;
  static constexpr int kThumbHeight = 48;
  static constexpr int kThumbTop = 40;

  MapZoomControl(HomeMapCamera& camera, MapZoomControlHost host, bool compact,
                 common::HomeMapPinAlert pinAlert, QWidget* parent = nullptr);

  void configure(bool compact, common::HomeMapPinAlert pinAlert);
  bool compact() const { return compact_; }
  common::HomeMapPinAlert pinAlert() const { return pinAlert_; }
  // Where the thumb is drawn now, relative to its place (px).
  double drawnThumbOffset() const;
  QRectF thumbRect() const;
  const ZoomThumbDrag& drag() const { return drag_; }

  QSize sizeHint() const override { return {kWidth, compact_ ? kWidth : kFullHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum class Press { none, plus, minus, thumb };
  Press pressAt(QPointF point) const;
  void endDrag();
  void applyStep(const ThumbZoomStep& step);
  void refreshTooltip();

  HomeMapCamera& camera_;
  MapZoomControlHost host_;
  bool compact_;
  common::HomeMapPinAlert pinAlert_;
  ZoomThumbDrag drag_;
  Press pressed_ = Press::none;
  double pressY_ = 0;
  double lastY_ = 0;
  bool moved_ = false;
  // The thumb glides back from where it was let go.
  double releasedOffset_ = 0;
  platform::ui::Animation glide_;
  platform::ListenerHandle glideListener_;
};

}  // namespace orvane::map
