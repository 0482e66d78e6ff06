#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "planning/ephemeris/sky_objects/aerospace_tiles.h"
#include "planning/ephemeris/sky_objects/sky_objects_tab_model.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning::ephemeris {

class SummaryTileRow;

// What the page hands the sky-objects tab.
struct SkyObjectsTabPageInputs {
  std::optional<std::string> highlightedKey;
  double panelLevel = 1;
  // Opens one of the page's embedded tools; answers false when the page
  // cannot show it (the tab then opens what it can itself).
  std::function<bool(AerospaceTool)> openTool;
};

// The sky-objects tab: the next station pass and transit, the next rocket
// launch and the aircraft transit planner, as four tiles. Each build runs
// the tab's two keyed refreshes first.
class SkyObjectsTabView : public QWidget {
 public:
  explicit SkyObjectsTabView(SkyObjectsTabPageInputs inputs, QWidget* parent = nullptr);
  ~SkyObjectsTabView() override;

  void setPageInputs(SkyObjectsTabPageInputs inputs);
  void rebuild();

  const SkyObjectsTabModel& model() const { return *model_; }
  SummaryTileRow* tileRow() const { return row_; }

  // The aircraft tile's way in when the page has no aircraft transit tool: a
  // sheet with the transit preview pane at its top.
  void openAircraftTransitSheet();

 private:
  void scheduleRebuild();
  void open(AerospaceTool tool);

  SkyObjectsTabPageInputs inputs_;
  std::unique_ptr<SkyObjectsTabModel> model_;
  QVBoxLayout* layout_ = nullptr;
  SummaryTileRow* row_ = nullptr;
  bool rebuildQueued_ = false;
  platform::ListenerHandle planningListener_;
};

}  // namespace orvane::planning::ephemeris
