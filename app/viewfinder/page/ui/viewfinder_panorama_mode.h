#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/overlay_host.h"
#include "viewfinder/panorama/core/panorama_preview_zoom.h"
#include "viewfinder/panorama/panorama_scene.h"
#include "viewfinder/panorama/ports.h"
#include "viewfinder/scene_loading/ui/floating_sheet.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The panorama simulation's page-held values that views listen to, its
// timer and its open floating panel. A child of the page, so all of it ends
// with the page.
class PanoramaSimulation : public QObject {
 public:
  explicit PanoramaSimulation(ViewfinderPage& page);
  static PanoramaSimulation& of(ViewfinderPage& page);
  static const PanoramaSimulation* find(const ViewfinderPage& page);

  // Bumped on every change the toolbar and the panels show.
  platform::ValueNotifier<int> panelRevision{0};
  // How far the result keeps clear of the bottom and of the top bar, px.
  platform::ValueNotifier<double> resultBottomInset{0};
  platform::ValueNotifier<double> resultTopInset{0};
  // The pan and zoom of the result view.
  platform::ValueNotifier<PreviewZoom> adjust{PreviewZoom{}};
  // The 700 ms one-shot timer of the automatic render.
  QTimer* autoRender = nullptr;
  // Renders the panorama; empty: the page cannot render one.
  PanoramaSceneRenderer renderer;
  // The builders the page published for the panorama tool's host.
  PanoramaHostViewBuilder toolbar;
  PanoramaHostViewBuilder panel;
  // The floating panel over the application's root overlay.
  struct FloatingPanel {
    FloatingSheetHandle sheet;
    std::string kind;  // "adjust" or "rows"
  };
  std::shared_ptr<FloatingPanel> floating;
  platform::ListenerHandle skyListening;

  void bumpPanelRevision() { panelRevision.setValue(panelRevision.value() + 1); }
};

// The renderer every new page starts with: the scene's own panoramic render
// (tests put theirs in its place).
PanoramaSceneRenderer& defaultPanoramaSceneRenderer();
// The page's renderer from now on.
void setPanoramaSceneRenderer(ViewfinderPage& page, PanoramaSceneRenderer renderer);

// The viewfinder control "panoramaSimulation": enters the simulation, or
// leaves it (with the host reset) while it is on.
void togglePanoramaSimulation(ViewfinderPage& page);
// Centres the panorama settings on the view, turns the mode on and, after
// the next frame, shows the result; the toolbar and panel go to the host.
void enterPanorama(ViewfinderPage& page);
// Leaves the simulation: with `resetHost` the host's slots are given back
// first; a running render stops; the saved lens comes back.
void leavePanorama(ViewfinderPage& page, bool resetHost);
// Gives the host's slots and leave action back when they are still this
// page's, and the result's bottom inset goes back to 0.
void withdrawPanoramaHost(ViewfinderPage& page);

// Shows or hides the rendered result; hiding it aims the view through the
// selected shot (when the user came from the result) or back at the centre.
void setResultShown(ViewfinderPage& page, bool shown);
// Aims the live view at the panorama's centre.
void returnToLiveView(ViewfinderPage& page);
// Aims the view through the selected shot of `plan` (the current plan when
// none), clamped to the plan's shots; a plan without shots changes nothing.
void applyPanoramaShotView(ViewfinderPage& page, const std::optional<PanoramaPlanView>& plan = std::nullopt);

// The planner's plan of the current settings; empty without the planner.
PanoramaPlanView currentPanoramaPlan();
// The coverage of the current settings; the defaults without the planner.
PanoramaCoverage currentPanoramaCoverage();
// The simulation's focal length, mm (the planner's; 50 without it).
double panoramaLensFocalMm();
// The canvas projection in force for `plan`.
PanoramaCanvasProjection effectiveCanvasProjection(const ViewfinderPage& page, const PanoramaPlanView& plan);
// A projection chosen from the panel: a full-sphere canvas widens the
// coverage; the result shows with that canvas.
void chooseCanvasProjection(ViewfinderPage& page, PanoramaCanvasProjection projection);

// The render state of the page's panorama.
PanoramaSceneStatus panoramaSceneStatusOf(const ViewfinderPage& page);
PanoramaSceneKey currentPanoramaSceneKey(const ViewfinderPage& page);
PanoramaSkyKey currentPanoramaSkyKey(const ViewfinderPage& page);
// Degrees the sky turned from the held panorama's planning time to the
// current one; 0 without a panorama.
double panoramaSkyTurnDeg(const ViewfinderPage& page);
// While the mode and the result are on outside full screen: a rebuild, a
// panel revision and the 700 ms timer (again), which renders what is
// missing or stale, or the sky alone for a new minute.
void schedulePanoramaRecheck(ViewfinderPage& page);
// Starts a render unless one runs or the background is not the synthetic one,
// as a background activity of the viewfinder that can be cancelled.
void startPanoramaRender(ViewfinderPage& page, bool skyOnly = false);
// The running render stops delivering, and the timer stops.
void cancelPanoramaRender(ViewfinderPage& page);

// Tells the page's opener when the page's full-screen state differs from
// what this mode last told it.
void reportPanoramaFullscreen(ViewfinderPage& page);

// Makes the page's panorama views: the shot frames over the scene and the
// result overlay.
void installPanoramaSimulation(ViewfinderPage& page);

}  // namespace orvane::viewfinder
