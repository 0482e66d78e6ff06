#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/listener_handle.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/viewfinder_page_state.h"
#include "viewfinder/painter/core/depth_of_field_blur.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

class ArOverlayPainter;
class ScenePreviewCanvas;
class CameraPreviewBackground;
class PictureBackground;
class PanoramaFollower;
class StreetViewPane;
class TerrainUnavailableMessage;
class ThreeDTilesBackground;
class ViewfinderPageBody;
class ViewfinderSceneLoadHost;
class ViewfinderSceneRelightHost;
class SceneRelight;
class SkyRefreshLoop;
class ViewfinderSharedStateListeners;
class SceneLoadConductor;

// The 3D viewfinder page: for a camera position, what the camera would see.
// One page object holds the page's state; every change is one update of that
// state, after which the page rebuilds its layers from it. The scene is the
// terrain around the camera from the elevation tiles kept on this computer;
// without one the page says that the terrain is unavailable and shows the sky.
class ViewfinderPage : public QWidget {
 public:
  explicit ViewfinderPage(ViewfinderConfiguration params, QWidget* parent = nullptr);
  ~ViewfinderPage() override;

  const ViewfinderPageState& state() const { return state_; }
  // One state update, then the layers are rebuilt.
  void update(const std::function<void(ViewfinderPageState&)>& change);
  // The opener's new parameters (a rebuild of the opener).
  void setConfiguration(ViewfinderConfiguration params);

  // What the frame rules read of the page.
  ViewfinderFrameInputs frameInputs() const;
  // What the layer stack's rules read of the page.
  SceneLayerFlags layerFlags() const;

  // The scene operations the controls ask for: a new load at the camera
  // position, the same 450 ms after the last asking, and a new paint of the
  // scene's models and peak labels (from the scene on screen).
  void loadViewfinderScene();
  void scheduleSceneRefresh();
  void reloadSceneModels(bool keepModelLists);
  void refreshPeakLabels();
  // Switches the background, saying so in the log; the same background again
  // changes nothing.
  void requestBackground(ViewfinderBackground background);

  // A view the page holds over its body (the rail, chips, sheets' anchors):
  // made a child of the page and raised over the body; `follow` runs after
  // every rebuild and resize of the page, to place and refresh it.
  void addOverlay(QWidget* view, std::function<void()> follow);
  // The page's back action (the rail's back entry).
  void goBack() { onBack(); }

  ScenePreviewCanvas* sceneCanvas() const { return canvas_; }
  ArOverlayPainter* skyOverlay() const { return skyOverlay_; }
  ViewfinderPageBody* body() const { return body_; }
  // The message shown while no terrain could be loaded; null otherwise.
  TerrainUnavailableMessage* terrainMessage() const { return terrainMessage_; }
  // Whether a scene load is running (or waits for the page's first frame).
  bool sceneLoading() const;
  // When the scene loads, restarts and retries.
  SceneLoadConductor& sceneLoads() { return *conductor_; }
  // The relight of the scene when its light changes.
  SceneRelight& sceneRelight() { return *relight_; }
  // The recomputation of the sky while the planning time follows the clock.
  SkyRefreshLoop& skyRefresh() { return *skyRefresh_; }
  // The street-level panorama while it is the background; null otherwise.
  StreetViewPane* streetView() const { return streetView_; }
  // Follows the street view or the panoramic photo while one is shown; null otherwise.
  PanoramaFollower* panoramaFollower() const;
  // The photorealistic 3D tiles while they are the background; null otherwise.
  ThreeDTilesBackground* threeDTiles() const { return tiles_.get(); }
  // The user's photo while it is the background; null otherwise.
  PictureBackground* pictureBackground() const { return picture_; }
  // Puts the photo behind the overlays (the page owns it from now): the
  // scene's loading stops and the view becomes rectilinear at scale 1.
  void enterPictureBackground(PictureBackground* picture);
  // The attached camera's live preview while it is the background; null otherwise.
  CameraPreviewBackground* cameraBackground() const { return cameraPreview_; }
  // The date-time panel over the scene, made when the page is first shown;
  // null before and when none is available.
  QWidget* datePanel() const { return datePanel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  double startFieldOfView() const;
  // The photo leaves the background; its saved projection returns.
  void dropPictureBackground();
  // The attached camera's preview behind the overlays, in place of the
  // terrain; back to the synthetic view when no camera can preview.
  void startCameraBackground();
  // A photo's or a camera's view under the canvas's overlays, in place of the terrain.
  void placeBackgroundView(QWidget* view);
  void dropCameraBackground();
  void leaveCameraBackground();
  // The settings, lens and direction the page starts from.
  void applySettingsToPage(bool resetBackground);
  // A load once the page has drawn its first frame.
  void loadScene();
  void rebuild();
  void onBack();
  void followOverlays();
  // The background the state names: the street-level panorama at the camera
  // position while it can be shown (a position and the user's key), else the
  // terrain scene.
  void applyBackground();
  bool showStreetView(const common::GeoPoint& place);
  // The panorama gives way to the terrain, saying why.
  void leaveStreetView(const QString& why);
  // The panorama looks where the page does, at the street-level zoom of its view.
  void pushStreetViewCamera();
  // The 3D tiles give way to the terrain, saying why when they failed.
  void leaveThreeDTiles(const QString& why);
  void addDatePanel();
  // The page's messages came (again): the closing text is kept.
  void resolveDependencies();
  // Opening: takes the process-wide requests meant for a new page and
  // registers the work of its first frame.
  void openPage();
  void onFirstFrame();
  // A pending settings item: the request is cleared and the settings sheet
  // opens with that item highlighted.
  void onSettingsTargetRequest();
  // The page's activity (its workspace pane shown or hidden): a waiting
  // reload or a first load runs once it is active.
  void listenToActivity();
  void onActiveChanged();
  // The saved background, once, on a persisting, active page with a scene.
  void restoreSavedBackground();
  // Closing: stops what the page started and gives back what it held.
  void closePage();
  // The planning time moved (a new second of the running clock, or new sky
  // positions): the sky is recomputed for a second not asked for yet.
  void followPlanningTime();

  friend class ViewfinderSceneLoadHost;
  friend class ViewfinderSceneRelightHost;

  ViewfinderPageState state_;
  std::unique_ptr<ViewfinderSceneLoadHost> loadHost_;
  std::unique_ptr<SceneLoadConductor> conductor_;
  std::unique_ptr<ViewfinderSceneRelightHost> relightHost_;
  std::unique_ptr<SceneRelight> relight_;
  std::unique_ptr<SkyRefreshLoop> skyRefresh_;
  platform::ListenerHandle clockListening_;
  platform::ListenerHandle tracksListening_;
  bool firstFrameDrawn_ = false;
  ViewfinderPageBody* body_ = nullptr;
  QWidget* sceneHost_ = nullptr;
  ScenePreviewCanvas* canvas_ = nullptr;
  ArOverlayPainter* skyOverlay_ = nullptr;
  QWidget* gestureLayer_ = nullptr;
  TerrainUnavailableMessage* terrainMessage_ = nullptr;
  std::shared_ptr<ScenePreview> shownScene_;
  std::uint64_t shownTerrainId_ = 0;
  std::optional<ViewCameraPose> shownView_;
  double shownFocal_ = 0;
  std::optional<ScenePainterDrawn> shownDrawn_;
  std::optional<DepthOfFieldLens> shownDofLens_;
  // The solids revision the painter inputs were made with.
  std::int64_t shownSolidsRevision_ = -1;
  // The vehicles handed to the painters, and the telephoto state the track
  // vehicles were last refreshed for.
  struct ShownVehicles {
    std::vector<std::shared_ptr<ModelInstance>> trackInstances;
    std::vector<VehicleLabel> trackLabels;
    std::vector<std::shared_ptr<ModelInstance>> aircraftInstances;
    std::vector<VehicleLabel> aircraftLabels;
    friend bool operator==(const ShownVehicles&, const ShownVehicles&) = default;
  };
  ShownVehicles shownVehicles_;
  bool shownTelephoto_ = false;
  StreetViewPane* streetView_ = nullptr;
  PanoramaFollower* panoramaFollower_ = nullptr;
  PictureBackground* picture_ = nullptr;
  CameraPreviewBackground* cameraPreview_ = nullptr;
  std::array<double, 3> pushedStreetView_{};
  std::unique_ptr<ThreeDTilesBackground> tiles_;
  QWidget* datePanel_ = nullptr;
  bool datePanelAsked_ = false;
  bool rebuilding_ = false;
  // The background taken from the pending slot at opening, applied on the
  // first frame.
  std::optional<ViewfinderBackground> openingBackground_;
  platform::ListenerHandle pendingBackgroundListening_;
  platform::ListenerHandle panoramaRequestListening_;
  platform::ListenerHandle settingsRequestListening_;
  platform::ListenerHandle activeListening_;
  platform::ListenerHandle placeListening_;
  std::vector<platform::ListenerHandle> pinListening_;
  platform::ListenerHandle skyListening_;
  std::unique_ptr<ViewfinderSharedStateListeners> sharedStateListening_;
  QTimer* refreshTimer_ = nullptr;
  std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> overlays_;
};

}  // namespace orvane::viewfinder
