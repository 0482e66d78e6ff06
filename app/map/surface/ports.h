#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "geodata/imagery/home_map_provider.h"
#include "map/engines/core/home_map_style.h"
#include "map/surface/core/capture_zone_shapes.h"
#include "map/surface/core/google_fallback_banner.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The user's provider settings, as the base-map choice reads them. Members
// left empty: every provider flag on, no usable key, every style offered, no
// unsafe engine.
struct MapSourceSettingsPort {
  std::function<bool(std::string_view providerId)> providerEnabled{};
  std::function<bool(std::string_view providerId)> providerKeyUsable{};
  std::function<bool(HomeMapStyle style)> styleOffered{};
  std::function<std::set<geodata::HomeMapProvider>()> unsafeEngines{};
};
inline common::Port<MapSourceSettingsPort> mapSourceSettingsPort{"map/surface/MapSourceSettingsPort",
                                                                  common::PortNeed::optional};

// The "tiles unavailable" notice as the home banner shows it.
struct MapSourceBannerRequest {
  QString message;
  std::function<void()> onRetry{};
};

// What the map's notices and the layers sheet need of the home shell. A
// member left empty: no banner is shown (the notice stays on the map) and
// no control is findable by the feature locator.
struct MapLayersShellPort {
  std::function<void(MapSourceBannerRequest request)> postMapSourceBanner{};
  std::function<void()> removeMapSourceBanner{};
  // Registers a control under a feature anchor id, with what a tap on it does.
  std::function<void(std::string id, QWidget* control, std::function<void()> activator)> registerAnchor{};
  std::function<void(std::string_view id, const QWidget* control)> unregisterAnchor{};
  // Opens the service-provider page on a category ("map"), scrolled to the
  // provider when one is given, on the navigator of `context`. Left empty:
  // the page is not available.
  std::function<void(const QWidget* context, std::optional<std::string> focusProvider, std::string focusCategory)>
      openProviderCredentialsPage{};
};
inline common::Port<MapLayersShellPort> mapLayersShellPort{"map/surface/MapLayersShellPort", common::PortNeed::optional};

// The layers sheet, for the map's views below its ui/ folders. Left empty:
// nothing opens.
struct MapLayersSheetPort {
  // Opens the layers sheet over the page that holds `context`.
  std::function<void(QWidget* context)> openLayersSheet{};
};
inline common::Port<MapLayersSheetPort> mapLayersSheetPort{"map/surface/MapLayersSheetPort", common::PortNeed::optional};

// The home page's focus that a legend close button ends.
enum class HomeFocusKind { rockets, satellites };

// The layers of other features that the overlay switches reach. The
// switches' own state lives in homeMapLayerFlags(); these members do the
// feature's part. A layer row whose member is empty says that the layer is
// not available when tapped; the other members left empty do nothing.
struct MapLayerFeaturesPort {
  // Passes demands to the live satellite layer, which runs while either is
  // on; a demand given as none keeps its value.
  std::function<void(std::optional<bool> focusDemand, std::optional<bool> overlayDemand)>
      configureLiveSatelliteLayer{};
  // Passes the live-rockets switch to the rocket transit layer.
  std::function<void(bool enabled)> setLiveRocketsEnabled{};
  // Starts or stops the live aircraft layer's service and its transit watch.
  std::function<void(bool enabled)> setLiveAircraftLayerEnabled{};
  // Asks before the live aircraft layer is first turned on; true to go on.
  // Runs `closeSheet` before it shows itself.
  std::function<QCoro::Task<bool>(QWidget* context, std::function<void()> closeSheet)> promptAirplaneLiveFirstUse{};
  // Whether the map camera is tilted by a degree or more, and the move that
  // flattens it (animated, target, zoom and bearing kept).
  std::function<bool()> isMapTilted{};
  std::function<void()> flattenMapForCameraFan{};
  // Closes the home page's focus of that kind when it is the one shown.
  std::function<void(HomeFocusKind kind)> clearHomeFocus{};
  // Forgets the station-transit and station-pass results (flags off,
  // results none) with the pending station-transit callback.
  std::function<void()> clearStationResults{};
  // Forgets the rocket-transit result (flag off) and its pending callback.
  std::function<void()> clearRocketTransitResult{};
  // The camera panel's depth-of-field flag (set while its panel is open).
  std::function<bool()> dofPanelOpen{};
  std::function<void()> clearDofPanelFlag{};
  std::function<void()> runHomeRefreshCallbacks{};
  // Marks the aircraft layer dismissed (the transit watcher stays off until
  // the layer is turned on again) and turns the watcher off.
  std::function<void()> dismissAircraftLayer{};
};
inline common::Port<MapLayerFeaturesPort> mapLayerFeaturesPort{"map/surface/MapLayerFeaturesPort",
                                                                common::PortNeed::optional};

// The aircraft corridors row of the layers sheet, for staff only: whether it
// is shown, whether it is on (the layer enabled with a result, which also
// shows its tune button), its tap with the sheet's close action
// (toggleAircraftCorridorsFromSheet), the tune button's panel
// (openAircraftCorridorPanel) and the notifier the row rebuilds with. Left
// empty: no row.
struct MapLayerCorridorsPort {
  std::function<bool()> aircraftCorridorsRowShown{};
  std::function<bool()> aircraftCorridorsOn{};
  std::function<void(QWidget* context, std::function<void()> closeSheet)> toggleAircraftCorridorsFromSheet{};
  std::function<void(QWidget* context)> openAircraftCorridorPanel{};
  std::function<platform::Listenable*()> aircraftCorridorsSource{};
};
inline common::Port<MapLayerCorridorsPort> mapLayerCorridorsPort{"map/surface/MapLayerCorridorsPort",
                                                                  common::PortNeed::optional};

// The note of a forecast model's latest run (the weather service's model id
// and product kind, "forecast" or "marine") under the weather map's model
// chips, which the weather area builds. Left empty: no note.
struct MapLayerForecastRunNotePort {
  std::function<QWidget*(std::string forecastModelId, std::string kind, QWidget* parent)> buildForecastModelRunNote{};
};
inline common::Port<MapLayerForecastRunNotePort> mapLayerForecastRunNotePort{
    "map/surface/MapLayerForecastRunNotePort", common::PortNeed::optional};

// What the Google engine's substitute styles need of the Google reachability
// probe, the China layer switch and the home banners. Left empty: no probe
// (reachability stays unknown, so no banner follows a map-type chip), no
// re-evaluation of the substitute, the tile host mode counts as automatic,
// and no banner.
struct GoogleSubstitutePort {
  // Probes the official Google tile host; callers share one probe while it
  // runs. The result (none: unknown) also goes to googleReachability().
  std::function<QCoro::Task<std::optional<bool>>()> probeGoogleReachability{};
  // Re-evaluates whether Google needs a substitute style and applies or
  // clears it (start-up fills it with updateChinaLayerSwitch).
  std::function<void()> refreshGoogleSubstitute{};
  // Whether the user set the Google tile host to the official one.
  std::function<bool()> googleTileHostModeOfficial{};
  // Posts and removes the home banner "china_layer_stand_in".
  std::function<void()> postChinaLayerStandInBanner{};
  std::function<void()> removeChinaLayerStandInBanner{};
  // Drops the cached tiles of a style and reloads its layers.
  std::function<QCoro::Task<>(HomeMapStyle style)> clearStyleTileCache{};
};
inline common::Port<GoogleSubstitutePort> googleSubstitutePort{"map/surface/GoogleSubstitutePort",
                                                                common::PortNeed::optional};

// A marker saved by the marker editor.
struct SavedMarker {
  std::string title;
};

// The marker editor, opened to add a marker at a point. Left empty: adding a
// marker says that it is not available.
struct MarkerEditorPort {
  // Opens the editor for a new marker at `point` (WGS-84) with the proposed
  // title and where the point came from ("cameraPin", "mapCenter",
  // "scenePin" or "selectedPoint"); `onEdited` runs when the editor changes
  // the map. Completes with the saved marker, or none when cancelled.
  std::function<QCoro::Task<std::optional<SavedMarker>>(QWidget* context, common::GeoPoint point, std::string title,
                                                         std::string source, std::function<void()> onEdited)>
      openMarkerEditor{};
  // The same for a new marker of a measured height and width (metres) and no title.
  std::function<QCoro::Task<std::optional<SavedMarker>>(QWidget* context, common::GeoPoint point, double height,
                                                         double width, std::string source)>
      openSizedMarkerEditor{};
};
inline common::Port<MarkerEditorPort> markerEditorPort{"map/surface/MarkerEditorPort", common::PortNeed::optional};

// What the home map view needs of the home page above it. Left empty: the
// page counts as online (the internet probe then decides), no tap is taken by
// the shared home map handling and the centre selection does nothing.
struct HomeMapSurfacePort {
  // The home page's online flag.
  std::function<bool()> online{};
  // Offers a tap (WGS-84) to the pin placement and planning-place modes, the
  // track overlays and the building areas; true when one took it.
  std::function<bool(common::GeoPoint)> offerTap{};
  // A tap near the map centre: selects or clears the map-centre location.
  std::function<void()> toggleMapCentreSelection{};
  // Clears the selected pin, the map selection and every home selection.
  std::function<void()> clearHomeSelections{};
  // A long press (WGS-84): the scene pin when near it, else that location.
  std::function<void(common::GeoPoint)> longPress{};
};
inline common::Port<HomeMapSurfacePort> homeMapSurfacePort{"map/surface/HomeMapSurface", common::PortNeed::optional};

// What the desktop map surface needs of the shell: the user's Google Maps
// key, word of key changes, and the "google_maps_js" home banner. Left
// empty: no user key (the build's key is used), no key changes and no banner.
struct DesktopMapShellPort {
  // The user's active key for "google_maps_js" (present and its use flag
  // on), or "".
  std::function<std::string()> userGoogleMapsKey{};
  // Calls `listener` whenever the provider credentials change.
  std::function<platform::ListenerHandle(std::function<void()> listener)> listenToCredentials{};
  // Posts the banner; its actions open the provider credentials page on
  // "google_maps_js", run `retryGoogle`, or open the layers sheet.
  std::function<void(GoogleFallbackBanner banner, std::function<void()> retryGoogle)> postGoogleBanner{};
  std::function<void()> removeGoogleBanner{};
};
inline common::Port<DesktopMapShellPort> desktopMapShellPort{"map/surface/DesktopMapShell", common::PortNeed::optional};

// Loads an item's capture geometry for its capture zone: the stored KML
// overlay text, or, when it is empty, the text of the backend model
// `modelId`; none when there is no text or it has no line or ring. Fails with
// the reason. Left empty: no geometry can be loaded, so only the width circle
// is drawn.
struct CaptureGeometryPort {
  std::function<QCoro::Task<std::optional<CaptureGeometry>>(std::string geometryText, std::string modelId)>
      loadCaptureGeometry{};
};
inline common::Port<CaptureGeometryPort> captureGeometryPort{"map/surface/CaptureGeometryPort",
                                                              common::PortNeed::optional};

}  // namespace orvane::map
