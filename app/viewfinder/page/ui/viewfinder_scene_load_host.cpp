/*
 * Answers the questions the scene loading asks of a viewfinder page, and passes its changes back
 * to that page. Most answers are put together on the spot from the page state, the map's state and
 * the marker and account services; the one thing kept here is the last point walked to in street
 * view. That point feeds the camera location and is used up by takeStreetViewWalk once the page's
 * camera has arrived there. The content key gathers what decides the scene's content into one
 * string, so that two states can be compared.
 */
#include "viewfinder/page/ui/viewfinder_scene_load_host.h"

#include <QPointer>
#include <cmath>
#include <utility>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/markers/hidden_marker_tags.h"
#include "geodata/elevation/elevation_sources.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/engines/google_tile_host.h"
#include "map/pins/camera_height_state.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/frame_scheduler.h"
#include "user_data/account/account_service.h"
#include "user_data/markers/marker_change_notifiers.h"
#include "user_data/offline_markers/marker_override_table.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/viewfinder_background_sheet.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/panorama/street_view_pane.h"
#include "viewfinder/scene_loading/core/scene_content_key.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"
#include "viewfinder/scene_loading/viewfinder_camera_location.h"

namespace orvane::viewfinder {

// Hands out the state itself. Writing through this reference does not pass through the page's
// update; changeLoadState is the way that does.
ViewfinderPageState& ViewfinderSceneLoadHost::loadState() { return page_.state_; }

void ViewfinderSceneLoadHost::changeLoadState(const std::function<void(ViewfinderPageState&)>& change) {
  page_.update(change);
}

// Collects the candidates and leaves the choice to viewfinderCameraLocation. Whether the street
// view is shown goes along with the walked point, because a recorded walk can outlast its pane.
std::optional<common::GeoPoint> ViewfinderSceneLoadHost::cameraLocation() const {
  const ViewfinderPageState& state = page_.state_;
  return viewfinderCameraLocation({.dragCameraPoint = state.dragCameraPoint,
                                   .aerialMode = state.aerialMode,
                                   .cameraPoint = viewfinderCameraPoint(state.params),
                                   .streetViewShown = page_.streetView_ != nullptr,
                                   .streetViewPlace = streetViewWalk_});
}

// A setting that alters the loaded content has to be part of this key, or the key stays equal when
// that setting changes. Markers enter as revision counters and not by their contents, which keeps
// the key short.
std::string ViewfinderSceneLoadHost::contentKey() const {
  const ViewfinderPageState& state = page_.state_;
  // The set is sorted, so the same hidden tags give the same key in whatever order they were
  // hidden.
  const std::set<std::string>& hidden = common::hiddenMarkerTags().value();
  const std::optional<user_data::CloudUser>& user = user_data::accountService().currentUser();
  return completeSatelliteKey(
      {.demSourceName = std::string(geodata::terrainDemSourceName(geodata::currentTerrainDemSource())),
       .googleChinaImagery = map::googleTileHostState().detected.value() == map::GoogleTileHost::china,
       .showOnlineBuildingModels = state.showOnlineBuildingModels,
       .showMyBuildingModels = state.showMyBuildingModels,
       .showOsm = state.showOsmBuildings,
       .showTerrain = state.showTerrain,
       .showSatellite = state.showSatellite,
       .flattenTerrain = state.flattenTerrain,
       .showPeaks = state.showPeaks,
       .userMarkerRevision = user_data::markerChangeNotifiers().markersChanged.value(),
       .markerOverrideRevision = user_data::markerOverridesRevision().value(),
       .signedInUserId = user ? std::optional<std::string>(user->objectId) : std::nullopt,
       .hiddenMarkerTags = std::vector<std::string>(hidden.begin(), hidden.end())});
}

std::string ViewfinderSceneLoadHost::loadText(SceneLoadText text, int done, int total) const {
  // Without its messages (a page made outside the app's screens) nothing is named.
  if (common::LocalizationScope::nearest(&page_) == nullptr) return {};
  const l10n::viviz::Messages viviz(*common::appMessagesOf(&page_));
  switch (text) {
    case SceneLoadText::vr:
      return viviz.textVr();
    case SceneLoadText::preparing:
      return viviz.vfBwPreparing();
    case SceneLoadText::reloading:
      return viviz.vfBwReloading();
    case SceneLoadText::closed:
      return viviz.vfBwClosed();
    case SceneLoadText::terrain:
      return l10n::cards::Messages(*common::appLocalizationsOf(&page_)).textTerrain();
    case SceneLoadText::terrainUnavailable:
      return viviz.vrStatusTerrainUnavailable();
    case SceneLoadText::ready:
      return viviz.textReady();
    case SceneLoadText::elevationDownload:
      return viviz.vfBwElevationDownload();
    case SceneLoadText::elevationDownloadProgress:
      return viviz.vfBwElevationDownloadProgress(done, total);
    case SceneLoadText::buildingMesh:
      return viviz.vfBwBuildingMesh();
    case SceneLoadText::satelliteDownload:
      return viviz.vrStatusDownloadingSatellite();
    case SceneLoadText::satelliteDownloadProgress:
      return viviz.vrStatusDownloadingSatelliteProgress(done, total);
    case SceneLoadText::imagerySkipped:
      return viviz.vfBwImagerySkipped();
    case SceneLoadText::failed:
      return l10n::cards::Messages(*common::appLocalizationsOf(&page_)).textFailed();
    case SceneLoadText::peaks:
      return viviz.textPeaks();
    case SceneLoadText::loadingBuildings:
      return viviz.vrStatusLoadingBuildings();
    case SceneLoadText::loadingBuildingsProgress:
      return viviz.vrStatusLoadingBuildingsProgress(done, total);
    case SceneLoadText::downloadingBuildingModel:
      // This text needs a model name, so it goes to loadTextNamed with an empty one. That method
      // sends the other texts back here but answers this one itself, which keeps the two from
      // calling each other without end.
      return loadTextNamed(text, done, total, {});
    case SceneLoadText::downloadingBuildingModels:
      return viviz.vfBwDownloadingBuildingModelsProgress(done, total);
    case SceneLoadText::loadingOsmBuildings:
      return viviz.vrStatusLoadingOsmBuildings();
    case SceneLoadText::farTerrain:
      return viviz.vfBwFarTerrain();
  }
  // Reached by a value outside the cases above. With no default label, the compiler can warn when
  // a new text is added without a case.
  return {};
}

std::string ViewfinderSceneLoadHost::loadTextNamed(SceneLoadText text, int done, int total,
                                                   const std::string& name) const {
  if (text != SceneLoadText::downloadingBuildingModel) return loadText(text, done, total);
  // Checked here as well, because a direct call with a name does not pass through loadText's
  // check.
  if (common::LocalizationScope::nearest(&page_) == nullptr) return {};
  return l10n::viviz::Messages(*common::appMessagesOf(&page_)).vfBwDownloadingBuildingModel(done, total, name);
}

// The same counter goes into contentKey as the user marker revision, so a marker change shows in
// both.
std::int64_t ViewfinderSceneLoadHost::localMarkerRevision() const {
  return user_data::markerChangeNotifiers().markersChanged.value();
}

CameraGroundSettings ViewfinderSceneLoadHost::groundSettings() const {
  const ViewfinderConfiguration& params = page_.state_.params;
  // The page's own ground elevation wins over the map's, and both may be missing. With 120 in the
  // parameters and 95 from the map, ground and override are both 120; without the parameter,
  // ground is 95 and the override stays empty.
  const std::optional<double> ground = params.groundElevation ? params.groundElevation : map::cameraGroundElevation();
  return {.flattenBelowGround = map::homeMapCameraState().flattenBelowGround.value(),
          .groundElevation = ground,
          .groundOverride = params.groundElevation,
          .cameraHeight = params.cameraHeight.value_or(map::cameraEyeElevation())};
}

double ViewfinderSceneLoadHost::aerialAltitude() const { return aerialShotOf(page_).heightM; }

void ViewfinderSceneLoadHost::afterNextFrame(std::function<void()> callback) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback(std::move(callback));
  // A frame is requested too, so that the callback does not have to wait until something else
  // causes a redraw.
  frames.scheduleFrame();
}

bool ViewfinderSceneLoadHost::backgroundAllowsLoad() const {
  // The picture backgrounds have no terrain alignment and the 3D tiles no
  // scene overlay on this page: only the synthetic terrain loads one.
  return page_.state_.background == ViewfinderBackground::synthetic;
}

// True while the tiles are the chosen background, a camera location exists and the key state of
// that background is none. The cheap comparison comes first and spares the other lookups on other
// backgrounds.
bool ViewfinderSceneLoadHost::keepsThreeDTiles() const {
  return page_.state_.background == ViewfinderBackground::google3dTiles && cameraLocation() &&
         backgroundKeyState(ViewfinderBackground::google3dTiles) == ProviderKeyState::none;
}

// Reports a recorded walk as done, at most once for each recording: success clears the point,
// while a false answer leaves it for a later call. It needs a shown street view and a page camera
// that stands where the walk ended.
bool ViewfinderSceneLoadHost::takeStreetViewWalk() {
  const std::optional<common::GeoPoint> point = viewfinderCameraPoint(page_.state_.params);
  if (!streetViewWalk_ || !point || page_.state_.background != ViewfinderBackground::streetView ||
      page_.streetView_ == nullptr) {
    return false;
  }
  // Coordinates are compared with a tolerance, as they are floating-point values. 1e-6 degrees of
  // latitude is about 0.11 m: a difference of 0.0000004 counts as the same place, one of 0.000002
  // does not.
  if (std::abs(point->latitude - streetViewWalk_->latitude) >= 1e-6 ||
      std::abs(point->longitude - streetViewWalk_->longitude) >= 1e-6) {
    return false;
  }
  streetViewWalk_.reset();
  return true;
}

void ViewfinderSceneLoadHost::applyViewSettings(bool resetBackground) {
  // Noted before the settings are applied, since that call is told to reset the background and the
  // old value may be gone afterwards.
  const bool otherBackground = page_.state_.background != ViewfinderBackground::synthetic;
  page_.applySettingsToPage(resetBackground);
  // The street view or the tiles give way to the terrain.
  if (resetBackground && otherBackground) page_.applyBackground();
}

}  // namespace orvane::viewfinder
