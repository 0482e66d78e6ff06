#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/selection/ui/height_value_label.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class SelectionPanel;
class SheetActionBar;
struct SheetAction;

// What the home map shows while the camera pin is selected: the pin's
// selection panel with "use current location", and the action bar of the
// camera (height, direction, lens, depth of field, move, delete) whose icons
// are live readouts.
class CameraPinPanel : public QWidget, public SelectionSheetUpdates {
 public:
  CameraPinPanel(common::GeoPoint point, std::function<bool()> stillShown, QWidget* parent = nullptr);

  void selectionChanged(const SelectionSheetRequest& request) override;

  SelectionPanel* panel() const { return panel_; }
  SheetActionBar* bar() const { return bar_; }
  // The bar's actions as built now.
  std::vector<SheetAction> actions() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuildPanel();
  void rebuildBar();

  common::GeoPoint point_;
  std::function<bool()> stillShown_;
  SelectionPanel* panel_ = nullptr;
  SheetActionBar* bar_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  // The Height entry's readout, kept across rebuilds of the bar.
  std::unique_ptr<HeightValueLabel> heightLabel_;
};

// The direction button's readout: the whole degrees of the direction brought
// into 0..360 and "°" (-30 reads "330°").
QString directionReadoutText(double directionDeg);

// Registers the camera pin panel and the scene pin sheet with the sheet host.
void registerCameraPinSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
