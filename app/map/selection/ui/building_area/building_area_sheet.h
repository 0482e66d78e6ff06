#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "map/selection/home_selection.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::map {

class SheetActionBar;

// The sheet of one building of a building area selected on the home map: the
// building's name with the area's name and status, its height with where the
// height comes from, and the OpenStreetMap attribution. It follows the
// stores: an area or building that goes away leaves the sheet empty.
class BuildingAreaSheet : public QWidget {
 public:
  explicit BuildingAreaSheet(BuildingAreaSelection selection, QWidget* parent = nullptr);

  // Whether the sheet shows a building (false: the empty sheet).
  bool showsBuilding() const { return content_ != nullptr; }
  QLabel* titleLabel() const { return title_; }
  QLabel* subtitleLabel() const { return subtitle_; }
  SheetActionBar* readoutBar() const { return bar_; }
  // The colour the height is drawn in.
  QColor heightColour() const { return heightColour_; }

  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;

 private:
  void rebuild();

  BuildingAreaSelection selection_;
  platform::ListenerHandle listener_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  SheetActionBar* bar_ = nullptr;
  QColor heightColour_;
};

// Registers the building area sheet for its selection kind.
void registerBuildingAreaSheets(SelectionSheetRegistry& registry);

}  // namespace orvane::map
