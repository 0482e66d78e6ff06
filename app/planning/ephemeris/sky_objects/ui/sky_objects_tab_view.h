#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "common/widgets/controls/queued_call.h"

#include "planning/ephemeris/sky_objects/aerospace_tiles.h"
#include "planning/ephemeris/sky_objects/sky_objects_tab_model.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QVBoxLayout;

namespace orvane::planning {
class EphemerisPageContext;
class EphemerisTileRow;
}  // namespace orvane::planning

namespace orvane::planning::ephemeris {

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
  EphemerisTileRow* tileRow() const { return row_; }

  // The aircraft tile's way in when the page has no aircraft transit tool: a
  // sheet with the transit preview pane at its top.
  void openAircraftTransitSheet();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void scheduleRebuild();
  // The tiles built again from the model's state, without a refresh.
  void buildTiles();
  // A build asked for while the view stood outside the page's messages (its
  // page being laid out again); it runs when the view is shown again.
  bool tilesPending_ = false;
  void open(AerospaceTool tool);

  SkyObjectsTabPageInputs inputs_;
  std::unique_ptr<SkyObjectsTabModel> model_;
  QVBoxLayout* layout_ = nullptr;
  EphemerisTileRow* row_ = nullptr;
  common::QueuedCall queuedRebuild_{this, [this] { rebuild(); }};
  common::QueuedCall queuedTiles_{this, [this] { buildTiles(); }};
  platform::ListenerHandle planningListener_;
  platform::ValueNotifier<bool> liveAircraft_{false};
};

// The sky-objects tab body of an ephemeris page: follows the page's
// highlighted section and panel level, and opens its aerospace tools.
QWidget* buildSkyObjectsTabBody(EphemerisPageContext& page, QWidget* parent);

}  // namespace orvane::planning::ephemeris
