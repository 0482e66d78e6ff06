#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/markers/camera_marker_candidate.h"
#include "common/terrain/camera_elevation_match.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

using common::CameraElevationMatch;

// The last aim of the shared camera: yaw (radians from north) and pitch
// (radians, -0.7 to pi/2). The viewfinder turns its view to it.
struct CameraAim {
  double yawRad = 0;
  double pitchRad = 0;
  friend bool operator==(const CameraAim&, const CameraAim&) = default;
};

// What a chosen scene target brings to the scene pin. At most one of the
// last two is set: an absolute ground elevation, or an offset added to the
// looked-up ground elevation at its point. Metres.
struct SceneTargetElevation {
  std::string title{};
  common::GeoPoint point{};
  double heightAboveGroundM = 0;
  double distanceM = 0;  // from the point the scene pin was placed at
  double radiusM = 0;
  std::optional<double> groundElevationM{};
  std::optional<double> groundOffsetM{};
};

// The settings of the planned shot carried by the camera and scene pins,
// read app-wide (pin panels, map overlays, viewfinder, terrain profile, plan
// writer). One object for the process, made on first use, used on the UI
// loop. Each notifier notifies only when its value changes; the counters
// always change. Every setter publishes first and then stores the value
// under its preference key; the values with keys are restored at start-up
// by ensureHomeMapCameraState.
//
// Several of these values are read by lower layers too (the plan reader,
// the camera's ground resolution, the viewfinder), so their notifiers live in
// the home-map camera state and the camera pin's ground state; this object
// is the one way the features of the map and above reach all of them.
class HomeMapPinSettings {
 public:
  static HomeMapPinSettings& instance();
  HomeMapPinSettings(const HomeMapPinSettings&) = delete;
  HomeMapPinSettings& operator=(const HomeMapPinSettings&) = delete;

  // The camera eye above the ground at the camera pin, the surface included, metres (1.5).
  platform::ValueNotifier<double>& cameraHeightM();
  // Height above that ground of the surface the camera stands on, metres, 0 or more.
  platform::ValueNotifier<double>& cameraSurfaceHeightM();
  // The camera pin's ground set by the user, a remembered spot, a rooftop or
  // a 3D pick, metres above sea level; none leaves the lookup in charge. Not stored.
  platform::ValueNotifier<std::optional<double>>& cameraGroundElevationM();
  // Whether cameraGroundElevationM was set by setCameraGroundElevation.
  bool cameraGroundElevationExplicit() const;
  // Grows whenever the camera's ground is set or must be recomputed; a
  // result for an older generation is dropped.
  int cameraElevationGeneration() const;
  // The remembered spot elevation that applies at the camera pin.
  platform::ValueNotifier<std::optional<CameraElevationMatch>>& cameraSavedElevation();
  // The ground elevation last taken from the 3D model at the camera pin.
  platform::ValueNotifier<std::optional<double>>& camera3dGroundElevation();
  // Azimuth the camera points to, degrees in [0, 360).
  platform::ValueNotifier<double>& cameraDirectionDeg();
  // Camera pitch, degrees -90 to 90.
  platform::ValueNotifier<double>& cameraPitchDeg();
  // Focal length, millimetres 4 to 3000 (35).
  platform::ValueNotifier<double>& cameraFocalMm();
  platform::ValueNotifier<bool>& cameraPortrait();
  // Grows when the orientation is pushed to the viewfinder.
  platform::ValueNotifier<int>& viewfinderRotationRevision() { return viewfinderRotationRevision_; }
  // Grows with every completed aimCameraAt.
  platform::ValueNotifier<int>& cameraAimRevision() { return cameraAimRevision_; }
  platform::ValueNotifier<std::optional<CameraAim>>& cameraAimEvent() { return cameraAimEvent_; }
  // Focus distance of the depth-of-field overlay, metres; +infinity is infinity (10).
  platform::ValueNotifier<double>& cameraFocusDistanceM();
  platform::ValueNotifier<bool>& cameraFocusTracksScene();
  platform::ValueNotifier<bool>& flattenBelowGround();
  // Height of the subject above the ground at the scene pin, metres; none = not set.
  platform::ValueNotifier<std::optional<double>>& sceneHeightM();
  // Ground elevation at the scene pin when known other than by the lookup, metres.
  platform::ValueNotifier<std::optional<double>>& sceneGroundElevationM();
  // Whether the user set sceneGroundElevationM.
  bool sceneGroundElevationExplicit() const;
  // Grows whenever the scene's ground is set or must be recomputed, and with every scene move.
  int sceneElevationGeneration() const;
  platform::ValueNotifier<std::optional<CameraElevationMatch>>& sceneSavedElevation();
  // True while the camera pin's depth-of-field panel is shown.
  platform::ValueNotifier<bool>& dofPanelOpen();
  // Ids of the 3D models (building markers) the camera stands on; the
  // viewfinder leaves them out of its scene. Changed only by setCameraHostModelIds.
  const platform::ValueNotifier<std::set<std::string>>& cameraHostModelIds() const { return cameraHostModelIds_; }
  platform::Listenable& cameraHostModelIdsChanges() { return cameraHostModelIds_; }

  // Clamps to 4..3000 mm (a value that is not finite is ignored) and stores it.
  QCoro::Task<> setCameraFocalMm(double mm);
  // Brings the azimuth into [0, 360) with two floored remainders and stores it.
  QCoro::Task<> setCameraDirectionDeg(double deg);
  // Turns the viewfinder and the map camera to an azimuth and altitude,
  // degrees; stops quietly at the first check where `stillWanted` says no,
  // and does nothing for angles that are not finite.
  QCoro::Task<> aimCameraAt(double azimuthDeg, double altitudeDeg, std::function<bool()> stillWanted = {});
  // The camera height (metres) and the surface height: the given one (never
  // below 0); without one 0 when the height changes, else the current one. A
  // collapsed legend opens when the height over the surface changes and
  // becomes unusual.
  QCoro::Task<> setCameraHeight(double heightM, std::optional<double> surfaceHeightM = std::nullopt);
  // The user's ground at the camera pin (kept until the application quits):
  // a new generation, the explicit flag, and no remembered spot.
  QCoro::Task<> setCameraGroundElevation(double elevationM);
  // Publishes the orientation; with `applyToViewfinder` also sets the
  // viewfinder's rotation mode and bumps viewfinderRotationRevision.
  QCoro::Task<> setCameraPortrait(bool portrait, bool applyToViewfinder = true);
  // Publishes the scene height and stores it (removed for none); no clamp.
  QCoro::Task<> saveSceneHeight(std::optional<double> heightM);
  // Publishes the scene ground and stores it (removed for none).
  QCoro::Task<> storeSceneGroundElevation(std::optional<double> elevationM);
  // The user's scene ground: the explicit flag follows the value.
  QCoro::Task<> setSceneGroundElevation(std::optional<double> elevationM);
  // A scene ground found by the application, not the user.
  QCoro::Task<> setSceneGroundElevationAuto(std::optional<double> elevationM);
  // A new scene generation, no remembered spot, and the remembered spots
  // covering the scene pin deleted (and their user-data items while signed in).
  QCoro::Task<> forgetSceneSavedElevation();
  // Remembers `elevationM` for the scene spot within `radiusM`, with the scene height.
  QCoro::Task<> saveSceneElevationHere(std::optional<double> sceneHeightM, double elevationM, double radiusM);
  // Applies the ground of a chosen scene target, unless the scene moved on
  // (`generation`, or the pin no longer stands at `point`).
  QCoro::Task<> applySceneTargetElevation(int generation, common::GeoPoint point, SceneTargetElevation target);
  // The base elevation of a building marker, metres above sea level: its
  // own when it counts from sea level, else the lookup at its point plus its
  // bottom height; none when the lookup gives nothing.
  QCoro::Task<std::optional<double>> rooftopBaseElevation(common::CameraMarkerCandidate candidate);
  // The user's answer to the rooftop question: the roof (base elevation plus
  // roof height) as the camera's ground, and/or the building's model left
  // out of the camera's view.
  QCoro::Task<> applyRooftopAnswer(std::string buildingMarkerId, double baseElevationM, double roofHeightM,
                                   bool standOnRoof, bool leaveModelOut);
  // Publishes the set unless it equals the current one.
  void setCameraHostModelIds(std::set<std::string> ids);

  // Starts a new scene generation and returns it.
  int bumpSceneElevationGeneration();

 private:
  HomeMapPinSettings() = default;

  platform::ValueNotifier<int> viewfinderRotationRevision_{0};
  platform::ValueNotifier<int> cameraAimRevision_{0};
  platform::ValueNotifier<std::optional<CameraAim>> cameraAimEvent_{std::nullopt};
  platform::ValueNotifier<std::set<std::string>> cameraHostModelIds_{};
};

// The application's pin settings.
inline HomeMapPinSettings& homeMapPinSettings() { return HomeMapPinSettings::instance(); }

}  // namespace orvane::map
