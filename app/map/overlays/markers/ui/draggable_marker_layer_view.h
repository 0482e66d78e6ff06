#pragma once

#include <QImage>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "map/overlays/markers/draggable_marker_layer.h"
#include "map/state/home_map_controller.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::map {

class MarkerHitBox;

// The marker layer over the home map's engine view: it sizes itself to the
// map, lays a hit box over each draggable marker and, while a marker is
// dragged, draws the lifted marker, its ground dot and the stand-in of the
// selected-location marker. Everywhere else input passes to the map below.
// UI thread.
class DraggableMarkerLayerView : public QWidget {
 public:
  // Covers `map` (its parent) and follows its size and visibility.
  explicit DraggableMarkerLayerView(QWidget* map, HomeMapController& controller = HomeMapController::instance());
  ~DraggableMarkerLayerView() override;

  DraggableMarkerLayer& layer() const { return *layer_; }
  // The hit box of a marker (the preview while it is dragged), or null.
  MarkerHitBox* hitBox(const std::string& markerId) const;
  std::size_t hitBoxCount() const { return boxes_.size(); }
  // Lays the children out again from the layer's state.
  void relayout();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage liftedImage(const MapMarker& marker) const;
  void updateMask();

  std::unique_ptr<DraggableMarkerLayer> layer_;
  std::map<std::string, MarkerHitBox*> boxes_;
  platform::ui::Animation lift_;
  platform::ListenerHandle liftListener_;
  std::optional<int> liftedSerial_;
  QImage locationImage_;
};

}  // namespace orvane::map
