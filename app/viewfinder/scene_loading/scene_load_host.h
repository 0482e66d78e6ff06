#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "viewfinder/scene_loading/core/camera_offset_rules.h"

namespace orvane::viewfinder {

struct ViewfinderPageState;
struct ScenePreview;

// The texts a scene load shows in the background-work centre.
enum class SceneLoadText {
  vr,                         // the activity's title
  preparing,                  // a load started
  reloading,                  // the page's loads were dropped for a new one
  closed,                     // the page closed, or a kept scene needs no load
  terrain,                    // the terrain pass runs
  terrainUnavailable,         // a load failed
  ready,                      // a load ended
  elevationDownload,          // elevation tiles download
  elevationDownloadProgress,  // the same with counts
  buildingMesh,               // the terrain mesh is built
  satelliteDownload,          // the satellite atlas downloads
  satelliteDownloadProgress,  // the same with counts
  imagerySkipped,             // the user skipped the imagery
  failed,                     // a load's content came incomplete
  peaks,                      // the peak labels are found
  loadingBuildings,           // the scene's solids load runs long
  loadingBuildingsProgress,   // the models drawn so far, with counts
  downloadingBuildingModel,   // one model text downloads: counts and the model's name
  downloadingBuildingModels,  // the model texts download, with counts
  loadingOsmBuildings,        // the OSM buildings load
  farTerrain,                 // distant terrain is still fetched
};

// What the camera's ground and eye rules read of the page and the camera pin.
struct CameraGroundSettings {
  // The camera pin's switch that keeps the eye on the ground's level below it
  // ("PREF_HOME_MAP_CAMERA_FLATTEN_BELOW_GROUND").
  bool flattenBelowGround = false;
  // The page's ground elevation, else the camera pin's (m).
  std::optional<double> groundElevation;
  // The page's own ground elevation override (m).
  std::optional<double> groundOverride;
  // The page's camera height, else the camera pin's eye height (m).
  double cameraHeight = 1.7;
};

// What a viewfinder page offers the loading of its scene. The state's load
// fields are the page's; the host reports every state change to the page,
// which then redraws. UI thread only.
class SceneLoadHost {
 public:
  virtual ~SceneLoadHost() = default;

  virtual ViewfinderPageState& loadState() = 0;
  // One state change, after which the page redraws.
  virtual void changeLoadState(const std::function<void(ViewfinderPageState&)>& change) = 0;
  // Where the camera stands (the page's point, the dragged pin, the camera pin,
  // the planning place or a default place), or none.
  virtual std::optional<common::GeoPoint> cameraLocation() const = 0;
  // The content key of the scene the page would show now.
  virtual std::string contentKey() const = 0;
  virtual std::string loadText(SceneLoadText text, int done = 0, int total = 0) const = 0;
  // The same for a text that names something (a model being downloaded).
  virtual std::string loadTextNamed(SceneLoadText text, int done, int total, const std::string& name) const {
    (void)name;
    return loadText(text, done, total);
  }
  // Raised whenever the user's markers change: kept scenes of older markers
  // are not reused.
  virtual std::int64_t localMarkerRevision() const { return 0; }
  virtual CameraGroundSettings groundSettings() const = 0;
  // The aerial shot's altitude above the ground (m).
  virtual double aerialAltitude() const = 0;
  // Runs `callback` after the next frame the page draws.
  virtual void afterNextFrame(std::function<void()> callback) = 0;

  // The background lets a terrain load run: the synthetic terrain, a picture
  // aligned to the terrain, or 3D tiles with their scene overlay.
  virtual bool backgroundAllowsLoad() const = 0;
  // The background is the 3D tiles with a camera point and a provider that
  // has usable credentials.
  virtual bool keepsThreeDTiles() const = 0;
  // The camera point came from walking in the street-view panorama; the
  // pending street-view point is consumed.
  virtual bool takeStreetViewWalk() = 0;

  // The page's view settings again, the background back to the synthetic
  // terrain when `resetBackground`.
  virtual void applyViewSettings(bool resetBackground) = 0;
};

}  // namespace orvane::viewfinder
