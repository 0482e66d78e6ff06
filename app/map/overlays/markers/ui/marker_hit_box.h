#pragma once

#include <QPointF>
#include <QWidget>
#include <optional>
#include <string>

#include "map/overlays/markers/core/marker_box.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation_clock.h"

namespace orvane::map {

class DraggableMarkerLayer;

// The invisible box over one draggable marker of the marker layer, or the
// lifted image of the marker being dragged (the preview). A click taps the
// marker; a press held for half a second and then moved drags it; a press
// that moves at once zooms the map about it by its vertical movement. While
// a web map is shown only clicks count (except on the preview). UI thread.
class MarkerHitBox : public QWidget {
 public:
  MarkerHitBox(DraggableMarkerLayer& layer, std::string markerId, QWidget* parent);
  ~MarkerHitBox() override;

  const std::string& markerId() const { return markerId_; }
  bool isPreview() const { return preview_; }
  // Places the box at `rect` (layer coordinates); pins pass their hit circle.
  void configure(const MarkerScreenBox& rect, const std::optional<PinHitCircle>& circle, bool preview);
  // The image the preview shows; `lift` 0..1 scales and slides it.
  void setPreviewImage(QImage image, double anchorY);
  void setLift(double lift);
  // Whether a press at `at` (box coordinates) reaches the box.
  bool hits(QPointF at) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Mode { idle, pressed, longPress, quickZoom };
  bool gesturesEnabled() const;
  void onLongPressTimeout();
  void reset();

  DraggableMarkerLayer& layer_;
  std::string markerId_;
  std::optional<PinHitCircle> circle_;
  bool preview_ = false;
  QImage image_;
  double anchorY_ = 1;
  double lift_ = 0;
  Mode mode_ = Mode::idle;
  QPointF pressGlobal_;
  QPointF lastGlobal_;
  platform::ui::AnimationClock::Time pressTime_{0};
  platform::ListenerHandle longPressTimer_;
};

}  // namespace orvane::map
