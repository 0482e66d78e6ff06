#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "map/selection/ui/selection_sheet_registry.h"
#include "map/surface/home_map_selection.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class SelectionPanel;
class SheetActionBar;
struct SheetAction;

// The bar of a bare location: the pin placements, a place's facts (its kind
// and its view direction), Clear (only without a place) and the distances
// from the pins, the device position and the map centre. Layout "point", or
// "osmPoi" for a place.
class LocationActions : public QWidget {
 public:
  LocationActions(common::GeoPoint point, std::optional<OsmPoi> place, QWidget* parent = nullptr);
  SheetActionBar* bar() const { return bar_; }
  std::vector<SheetAction> actions() const;
  std::string layoutId() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  common::GeoPoint point_;
  std::optional<OsmPoi> place_;
  SheetActionBar* bar_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// What the home map shows for a bare location or the device's own position:
// the point's panel and, under it, the location's actions or the
// my-location panel. Follows the followed device position while the
// selection follows it.
class LocationSheet : public QWidget, public SelectionSheetUpdates {
 public:
  LocationSheet(SelectedMapLocation location, QWidget* parent = nullptr);
  void selectionChanged(const SelectionSheetRequest& request) override;
  common::GeoPoint shownPoint() const;
  SelectionPanel* panel() const { return panel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  SelectedMapLocation location_;
  SelectionPanel* panel_ = nullptr;
  platform::ListenerHandle followListener_;
};

// The map centre's sheet: a panel for the map centre with its mark, or an
// empty box 56 high while no map view is attached. Follows the map camera
// and the markers.
class MapCentreSheet : public QWidget {
 public:
  explicit MapCentreSheet(QWidget* parent = nullptr);
  SelectionPanel* panel() const { return panel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();
  std::optional<common::GeoPoint> shown_;
  bool built_ = false;
  SelectionPanel* panel_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// Registers the location and map-centre sheets with the sheet host.
void registerLocationSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
