/*
 * Connects the user data to the map by filling ports with lambdas that read or change the map's
 * state when they are called. Values are therefore those of the moment of the call, not of the
 * registration. Most lambdas only translate between the two sides' types; the KML reading also
 * translates errors, and the provider use count waits for the credentials store first.
 * registerUserDataMapViews() runs the registrations, each of which fills ports of its own.
 */
#include "map/selection/user_data_registration.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/l10n/chosen_locale.h"
#include "map/engines/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_usage_sync.h"
#include "map/overlays/controller/pin_following_place.h"
#include "map/overlays/helpers/scene_ground_cache.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/regions/core/kml_region_text.h"
#include "map/regions/region_file_reading.h"
#include "map/regions/xml_document_reader.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera_values.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/map_region_context.h"
#include "map/surface/map_source_rules.h"
#include "map/surface/windy_layer_choices.h"
#include "platform/ui/navigator.h"
#include "platform/ui/platform_view.h"
#include "user_data/home_map_camera/ports.h"
#include "user_data/landmark_plans/ports.h"
#include "user_data/lists/ports.h"
#include "user_data/plans/ports.h"
#include "user_data/session/core/usage_report_records.h"
#include "user_data/session/ports.h"
#include "user_data/threed_tiles/ports.h"
#include "user_data/tracks/ports.h"

namespace orvane::map {
namespace {

// The const reference keeps the readers below from moving the camera; the landmark lambda that
// does move it calls homeMapCamera() itself.
const HomeMapCamera& camera() { return homeMapCamera(); }

// The plan writer reads the home map's camera and the ground under the scene pin.
void registerPlanMapState() {
  user_data::PlanMapStatePort state;
  state.mapView = [] {
    const HomeMapCamera::CameraOrientation orientation = camera().cameraOrientation().value();
    return user_data::PlanMapStatePort::MapView{.target = camera().currentCameraTarget(),
                                                 .zoom = camera().currentCameraZoom(),
                                                 .bearing = orientation.bearing,
                                                 .tilt = orientation.tilt};
  };
  state.pendingCamera = []() -> std::optional<user_data::PlanLiveState::PendingCamera> {
    const auto pending = camera().pendingCamera();
    // Without a pending camera the answer is none rather than the current camera, so the plan side
    // can tell the two apart.
    if (!pending) return std::nullopt;
    return user_data::PlanLiveState::PendingCamera{pending->target, pending->zoom, pending->bearing, pending->tilt};
  };
  // The terrain under the scene pin, looked up as the pin moves.
  state.sceneTerrainElevation = []() -> std::optional<double> {
    SceneGroundCache& cache = sceneGroundCache();
    // Must come before the two reads below, which use what the cache holds after this refresh.
    cache.refreshSceneGroundCache();
    // The cache keeps the point its ground belongs to. If that is not the pin's present point,
    // none is returned, so the height of one place is not paired with the pin at another.
    if (cache.point() != map::homeMapCameraState().scenePinPoint.value()) return std::nullopt;
    return cache.lookedUpGround();
  };
  user_data::planMapStatePort.fill(std::move(state));
  // The pins and camera values the plans read and write.
  user_data::homeMapCameraValuesPort.fill(homeMapCameraValuesServices());
}

// The user's list pages measure from where the home map looks.
void registerListReference() {
  user_data::listMapServicesPort.fill({
      .cameraTarget = [] { return camera().currentCameraTarget(); },
      .cameraZoom = [] { return camera().currentCameraZoom(); },
      .pendingTarget =
          []() -> std::optional<common::GeoPoint> {
            const auto pending = camera().pendingCamera();
            // Target and zoom are asked for by separate calls, so a caller that needs both from
            // one pending move must read them before the camera can change.
            return pending ? std::optional(pending->target) : std::nullopt;
          },
      .pendingZoom =
          []() -> std::optional<double> {
            const auto pending = camera().pendingCamera();
            return pending ? std::optional(pending->zoom) : std::nullopt;
          },
  });
}

void registerLandmarkMap() {
  user_data::landmarkMapPort.fill(
      {.placePins =
           [](common::GeoPoint scene, std::optional<std::string> label, common::GeoPoint cameraPoint) {
             // Only the scene pin carries the label; the camera pin is placed without options.
             placeHomeMapPin(common::HomeMapPinKind::scene, scene, {.sceneLabel = std::move(label)});
             placeHomeMapPin(common::HomeMapPinKind::camera, cameraPoint);
           },
       .moveMap =
           [](common::GeoPoint target, double zoom) {
             homeMapCamera().moveCamera({.target = target, .zoom = zoom, .animate = true});
           }});
}

// The track import reads the polygons of KML files with the map's region
// reader, its error in the track import's words.
void registerTrackKmlRegions() {
  // Takes the reading as a callable, so the text and the document variants share one error
  // translation and one conversion. Only the reading stands inside the try: an error from encoding
  // a region set passes on unchanged.
  const auto regionTracksOf = [](auto reading) {
    std::vector<KmlRegionSet> sets;
    try {
      sets = reading();
    } catch (const XmlDocumentError& error) {
      // The reader's own words are kept after the prefix, so a reader error "no root" arrives as
      // "That KML could not be read: no root".
      throw user_data::TrackImportError(std::string("That KML could not be read: ") + error.what());
    }
    std::vector<user_data::KmlRegionTrack> regions;
    regions.reserve(sets.size());
    for (const auto& set : sets) regions.push_back({set.title, encodeKmlRegionSet(set)});
    return regions;
  };
  user_data::tracksKmlRegionsPort.fill({
      .readKmlRegionTracks =
          [regionTracksOf](std::string_view defaultTitle, std::string_view text) {
            // The inner lambda may capture by reference because regionTracksOf calls it before
            // this function returns.
            return regionTracksOf([&] { return readKmlRegions(defaultTitle, text, /*includeLineFiles=*/true); });
          },
      .readKmlRegionTracksOfDocument =
          [regionTracksOf](std::string_view defaultTitle, const common::ImportedDocument& document) {
            return regionTracksOf([&] { return readKmlRegions(defaultTitle, document, /*includeLineFiles=*/true); });
          },
  });
}

// Collects the present map choices as names and leaves it to mapUsageKey() to decide which of them
// count. The style override is passed whatever the engine is, and stays none when no tile source
// is chosen.
std::string shownMapUsageKey() {
  const HomeMapProvider engine = homeMapProviderChoice().value();
  const std::optional<HomeMapStyle> override = googleEngineTileSource().value();
  const std::string windy = windyOverlayChoice().value();
  return user_data::mapUsageKey({
      // While the home page shows the viewfinder its time counts as the VR's.
      .vrShown = viewfinderModeActive().value(),
      .engine = std::string(homeMapProviderName(engine)),
      .rasterStyle = std::string(styleId(rasterStyleChoice().value())),
      .mapType = std::string(homeMapTypeName(homeMapTypeChoice().value())),
      .googleStyleOverride = override ? std::optional<std::string>(styleId(*override)) : std::nullopt,
      .windyLayer = windy.empty() ? "satellite" : windy,
  });
}

// The usage reports' view of the shell and the map.
void registerUsageReports() {
  user_data::usageReportPort.fill({
      .mapUsageKey = shownMapUsageKey,
      .pageOverHome =
          [] {
            const platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(platform::ui::defaultView());
            // The home page is the first route, so a second one lies over it: one route gives
            // false, two give true. Without a root navigator the answer is false too.
            return navigator != nullptr && navigator->routes().size() >= 2;
          },
      .inMainlandChina = deviceInMainlandChina,
      .deviceLocaleTags =
          [] {
            std::vector<std::string> tags;
            // Keeps the system's order, in which the preferred language comes first.
            for (const QString& language : QLocale::system().uiLanguages()) tags.push_back(language.toStdString());
            return tags;
          },
      .chosenLocale = [] { return common::chosenLocaleNotifier().value(); },
      .cameraGroundElevation = [] { return cameraGroundElevation(); },
  });
}

// Takes the id by value, because the coroutine still needs it after the wait, when a caller's
// string may be gone. The store's load is awaited before the use is recorded, and if it throws,
// nothing is recorded.
QCoro::Task<> recordUse(std::string providerId) {
  co_await ProviderCredentialsStore::instance().load();
  recordProviderUsage(providerId);
}

// The 3D tiles view's crash-report name and key use counts.
void registerThreeDTilesView() {
  user_data::threeDTilesViewServicesPort.fill({
      .markLiveWebView =
          [](std::string_view name, bool live) {
            // Looked up at each call, so the shell may fill its port after this registration.
            // While the function is empty the mark is dropped, as calling an empty std::function
            // would throw.
            if (const auto& mark = mapEnginesShellPort.get().setLiveWebView) mark(name, live);
          },
      .recordProviderUsage = [](std::string providerId) { return recordUse(std::move(providerId)); },
  });
}

}  // namespace

void registerUserDataMapViews() {
  registerPlanMapState();
  registerListReference();
  registerLandmarkMap();
  registerTrackKmlRegions();
  registerUsageReports();
  registerThreeDTilesView();
}

}  // namespace orvane::map
