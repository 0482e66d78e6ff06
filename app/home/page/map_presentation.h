#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "home/shell/core/workspace_layout.h"
#include "home/shell/map_corner_controls.h"

namespace orvane::map {
class MapLegend;
}

namespace orvane::home {

class HomeControlRail;
class HomeDatePanelHost;
class HomeMenuButton;
class HomePage;

// What a map presentation shows (the whole page, or one workspace pane).
struct MapPresentationOptions {
  // Never show the viewfinder here (the workspace's map pane).
  bool mapOnly = false;
  // A view to show instead of the map (taken), such as the viewfinder pane's.
  QWidget* content = nullptr;
  bool showBottomLayers = true;
  bool showDatePanel = true;
  WorkspacePane pane = WorkspacePane::map;
  bool showStatusStrip = true;
  // Whose background work the status strip shows; none for every owner's.
  std::optional<std::set<std::string>> statusStripOwners{};
  // Handed to the map view: false keeps it alive but hidden.
  bool mapVisible = true;
};

// The home map with its floating chrome, bottom to top: the base layer (the
// map view, with the viewfinder over it while the viewfinder covers the
// page), the menu button at the top left, the status strip beside it, the
// control rail at the top right and the date-time panel host across the
// bottom. While the viewfinder covers the page the menu button and the rail
// are not shown, and the strip only while the viewfinder shows neither a
// panel nor hides the top controls.
class MapPresentation : public QWidget {
 public:
  MapPresentation(HomePage& page, MapPresentationOptions options, QWidget* parent = nullptr);

  // The viewfinder covers the presentation.
  bool viewfinderFull() const { return vrFull_; }
  QWidget* baseLayer() const { return base_; }
  // The map view (or its not-available pane), nullptr when none is shown.
  QWidget* mapView() const { return map_; }
  // The viewfinder view (or its not-available pane) over the map, or nullptr.
  QWidget* viewfinderView() const { return viewfinder_; }
  HomeMenuButton* menuButton() const { return menuButton_; }
  HomeControlRail* rail() const { return rail_; }
  QWidget* statusStrip() const { return statusStrip_; }
  // The date-time panel's host, or nullptr where the panel is not shown.
  HomeDatePanelHost* datePanel() const { return datePanel_; }
  // The scale bar and zoom cluster over the map; empty where no map is shown.
  const MapCornerControls& cornerControls() const { return corner_; }
  // The map legend under the menu button; nullptr where no map is shown.
  map::MapLegend* legend() const { return legend_; }
  // The crosshair layer over the map centre; none without the map or its builder.
  QWidget* centreSelectionLayer() const { return centreLayer_; }
  QWidget* trackDrawOverlay() const { return trackDrawOverlay_; }
  // The selection sheet's host at the foot of the map; nullptr where no map
  // is shown.
  QWidget* selectionSheetHost() const { return selectionSheet_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void layOut();

  HomePage& page_;
  MapPresentationOptions options_;
  bool vrFull_ = false;
  QWidget* base_ = nullptr;
  QWidget* map_ = nullptr;
  QWidget* viewfinder_ = nullptr;
  HomeMenuButton* menuButton_ = nullptr;
  QWidget* statusStrip_ = nullptr;
  HomeControlRail* rail_ = nullptr;
  HomeDatePanelHost* datePanel_ = nullptr;
  MapCornerControls corner_;
  map::MapLegend* legend_ = nullptr;
  QWidget* centreLayer_ = nullptr;
  QWidget* trackDrawOverlay_ = nullptr;
  QWidget* selectionSheet_ = nullptr;
  std::function<void()> raiseRecordingOverlay_;
  // The bottom space the date-time panel takes, which the rail leaves free.
  int bottomCover_ = 0;
};

// The viewfinder view under `identity` with the page's callbacks, or the pane
// saying that the viewfinder is not available (with a button that closes it).
QWidget* buildHomeViewfinder(HomePage& page, const char* identity);

}  // namespace orvane::home
