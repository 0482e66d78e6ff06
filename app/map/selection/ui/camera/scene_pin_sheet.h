#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/height_value_label.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class ElevationAngleReadout;
class SelectionPanel;
class SheetActionBar;
struct SheetAction;

// What the home map shows while the scene pin is selected: the scene's panel
// (with "Aim scene" while the camera pin is placed) and its action bar:
// height, and with the camera pin the clearance profile ("Gain"), the
// distance and the azimuth from the camera, then move and delete. Follows
// the camera pin.
class ScenePinSheet : public QWidget, public SelectionSheetUpdates {
 public:
  ScenePinSheet(common::GeoPoint point, std::function<bool()> stillShown, QWidget* parent = nullptr);

  void selectionChanged(const SelectionSheetRequest& request) override;

  SelectionPanel* panel() const { return panel_; }
  SheetActionBar* bar() const { return bar_; }
  ElevationAngleReadout* angleReadout() const { return angle_; }
  std::vector<SheetAction> actions() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  common::GeoPoint point_;
  std::function<bool()> stillShown_;
  SelectionPanel* panel_ = nullptr;
  SheetActionBar* bar_ = nullptr;
  ElevationAngleReadout* angle_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  // The Height entry's readout, kept across rebuilds of the bar.
  std::unique_ptr<HeightValueLabel> heightLabel_;
};

// Turns the camera towards the scene point (the initial geodesic bearing
// from the camera pin), stores it, and says so for 2 seconds.
void aimCameraAtScenePoint(const QWidget* context, const common::GeoPoint& scene);

// The scene's distance (distance mode: km, or miles in US units) or azimuth
// editor: a number dialog starting at the current value; a valid value moves
// the scene pin from the camera pin with the new distance and the old
// bearing, or the new bearing and the old distance, and brings the map to it
// while the scene pin is selected. A dismissed or invalid entry changes nothing.
QCoro::Task<> editScenePinByDistanceOrAzimuth(const QWidget* context, common::GeoPoint camera, bool distanceMode,
                                              common::GeoPoint scene);

}  // namespace orvane::map
