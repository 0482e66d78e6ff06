#pragma once

#include <QPointer>
#include <QWidget>

#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// The home map's part in the corridor layer, one per home map host: while it
// lives it is one of the controller's map views, its marker taps open the
// corridor panel (while the map shows), and the end of staff access closes
// the overlay flow and the panel and turns the layer off. Ending it closes the panel and detaches
// the view.
class CorridorMapLayerHost : public map::MapLayer {
 public:
  explicit CorridorMapLayerHost(QWidget* map);
  ~CorridorMapLayerHost() override;
  CorridorMapLayerHost(const CorridorMapLayerHost&) = delete;
  CorridorMapLayerHost& operator=(const CorridorMapLayerHost&) = delete;

  // The marker-tap callback handed to the controller.
  void onMarkerTap(int index);
  void onCorridorAccountChanged();

 private:
  QPointer<QWidget> map_;
  bool staff_;
  platform::ListenerHandle accountListener_;
};

}  // namespace orvane::aerospace
