#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

#include "viewfinder/page/core/embedded_map_geometry.h"

namespace orvane::viewfinder {

class ViewfinderPage;
struct ViewfinderPageBodyLayers;
struct ViewfinderPageBodyState;

// What the embedded map panel is given by its page.
struct EmbeddedMapPanelParams {
  bool expanded = false;
  double height = 254;     // logical px
  double nudgeStep = 1;    // m, of the direction pad
  std::function<void()> onClose{};
  // Makes the panel as tall as the page allows, or back to its own height.
  std::function<void()> onFullSize{};
  // Moves the camera pin by metres east and north.
  std::function<void(double east, double north)> onNudge{};
  // The panel's top edge was dragged by `dy` (positive downward).
  std::function<void(double dy)> onEdgeDrag{};
};

// A small home map inside the viewfinder page: the map with an edge strip to
// drag its height, a close and a full-size button and a pad of eight
// directions that moves the camera pin by the nudge step (step / sqrt(2) per
// axis on the diagonals). Collapsed, it shows its edge strip only.
class EmbeddedMapPanelView : public QWidget {
 public:
  EmbeddedMapPanelView(QWidget* mapView, QWidget* parent = nullptr);

  void setParams(EmbeddedMapPanelParams params);
  const EmbeddedMapPanelParams& params() const { return params_; }
  QWidget* mapView() const { return map_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  EmbeddedMapPanelParams params_;
  QWidget* edge_ = nullptr;
  QWidget* map_ = nullptr;
  QWidget* pad_ = nullptr;
  QWidget* close_ = nullptr;
  QWidget* fullSize_ = nullptr;
};

// The control "Adjust Camera Position" in two halves. Opening records the
// home map's views and camera, raises its count of viewfinder pages once per
// page, tells the page's creator, mounts the panel (expanded a frame later,
// then recentred with 40 attempts) and places a missing camera pin at the
// page's own position. Closing collapses it and removes it 220 ms later
// unless it was opened again, then gives the home map its camera back,
// lowers the count and tells the creator.
void openEmbeddedMap(ViewfinderPage& page);
void closeEmbeddedMap(ViewfinderPage& page);
// The control's tap: opens the panel when it is not expanded, else closes it.
void toggleEmbeddedMap(ViewfinderPage& page);
// Centres the panel's map so that the camera pin shows below its middle;
// only a forced request with a placed camera pin acts.
void recentreEmbeddedMap(ViewfinderPage& page, bool animate, int attempts = kMapRecentreAttempts, bool force = false);
// The page's embedded map zoom follows the home map's view (when one is
// attached) and is stored once it changed.
void syncEmbeddedMapZoom(ViewfinderPage& page);
// The page's panel while it is mounted; null otherwise.
EmbeddedMapPanelView* embeddedMapPanelOf(const ViewfinderPage& page);

// The close of an open map panel, for the home page's back handling and the
// map markers' actions to close it first; empty while no panel is open.
std::function<void()>& closeEmbeddedMapAction();

// The bottom (depth-of-field) panel: its content and drag hooks, set up as
// the page builds its body.
void installPagePanels(QPointer<ViewfinderPage> page, ViewfinderPageBodyLayers& layers, ViewfinderPageBodyState& body);
// Turns the depth of field off and closes its panel, then reports.
void closeBottomPanel(ViewfinderPage& page);
// Tells the page's creator whether a bottom panel (the depth-of-field panel
// or the drone sheet) is open, when that changed or `force` is set.
void reportBottomPanelState(ViewfinderPage& page, bool force = false);
// Brings the page's body in line with the panels' state.
void syncPagePanels(ViewfinderPage& page);

// The clock that times the bottom panel's release speed (tests replace it).
using PanelDragClock = std::function<std::chrono::steady_clock::time_point()>;
void setPanelDragClock(PanelDragClock clock);

}  // namespace orvane::viewfinder
