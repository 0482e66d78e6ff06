#pragma once

#include <QPointF>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/painters/horizon_dome_grid_painter.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::map {

class MapOverlayStack;

// The grid's look over a map type: white with a dark halo over imagery,
// dim text without a halo over the drawn maps.
HorizonDomeGridStyle horizonDomeGridStyle(HomeMapType type);

// The message keys of the eight direction labels, north first, clockwise.
const std::vector<std::string>& horizonDirectionLabelKeys();

// Whether the grid shows: while the time slider is dragged, the elevation
// circles are wanted (their switch, and the Sun-and-Moon switch with the Sun
// or the Moon overlay on) and the map engine is not Windy.
bool horizonDomeGridWanted();

// The horizon dome grid around the active pin, as one layer of the map's
// overlay stack: it fades in and out over 220 ms as horizonDomeGridWanted
// changes and repaints only when its painter changes. UI thread.
class HorizonDomeGridView {
 public:
  static constexpr const char* kLayerKey = "horizon_dome_grid";

  HorizonDomeGridView(MapOverlayStack& stack, int z, const QWidget* context);
  ~HorizonDomeGridView();
  HorizonDomeGridView(const HorizonDomeGridView&) = delete;
  HorizonDomeGridView& operator=(const HorizonDomeGridView&) = delete;

  // Places the grid at the pin's screen point (none: no grid) with the dome
  // radius and the map camera's bearing and tilt (degrees).
  void place(std::optional<QPointF> pin, double radius, double bearing, double tilt);

  bool wanted() const { return wanted_; }
  double opacity() const;
  const HorizonDomeGridPainter* painter() const { return painter_.get(); }

 private:
  void refresh();
  void applyOpacity();

  MapOverlayStack& stack_;
  int z_;
  const QWidget* context_;
  std::unique_ptr<platform::ui::Animation> fade_;
  platform::ListenerHandle fadeListener_;
  std::vector<platform::ListenerHandle> listeners_;
  std::optional<QPointF> pin_;
  double radius_ = 0;
  double bearing_ = 0;
  double tilt_ = 0;
  bool wanted_ = false;
  std::shared_ptr<const HorizonDomeGridPainter> painter_;
};

}  // namespace orvane::map
