/*
 * Fills the ports through which lower areas and the map's own sheets ask for imagery tile
 * addresses, elevations, markers, plan links, translation and drawing on the home map. Each entry
 * is a function or a small adapter that looks up the settings, store or view it needs when it is
 * called, so a port can be filled before those are ready and later changes still show. For
 * imagery, a source is first turned into a catalogue definition and that into the address of one
 * tile, with an empty string as the answer when there is none. One step does more than fill a
 * port: it also starts the display of the device location.
 */
#include "map/map_services_registration.h"

#include <QWidget>
#include <optional>
#include <string>
#include <utility>

#include "common/format/length_formatters.h"
#include "common/markers/ports.h"
#include "common/terrain/ports.h"
#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/elevation_sources.h"
#include "geodata/imagery/ports.h"
#include "map/engines/core/tile_source_catalogue.h"
#include "map/engines/core/tile_urls.h"
#include "map/engines/ports.h"
#include "map/engines/tile_catalogue_settings.h"
#include "map/overlays/controller/ports.h"
#include "map/overlays/helpers/ports.h"
#include "map/overlays/services/elevation_point_service.h"
#include "map/selection/device_location_shown.h"
#include "map/selection/ports.h"
#include "map/state/home_map_items.h"
#include "map/surface/override_origin_clearing.h"
#include "map/translation/offline_translation_backend.h"
#include "map/translation/offline_translation_engine.h"
#include "platform/ui/platform_view.h"
#include "user_data/markers/core/marker_icon_color.h"
#include "user_data/offline_markers/offline_marker_store.h"
#include "user_data/plans/open_plan_by_sid.h"

namespace orvane::map {
namespace {

using geodata::ViewfinderSatelliteSource;

// The catalogue's source of an imagery source. Labels are never drawn on
// imagery, so the language is "en".
std::optional<TileSourceDefinition> catalogueSourceOf(ViewfinderSatelliteSource source) {
  // A local copy, so the language and host set below hold for this one lookup and leave the user's
  // catalogue settings as they are.
  TileCatalogueInputs inputs = currentTileCatalogueInputs();
  inputs.language = "en";
  switch (source) {
    case ViewfinderSatelliteSource::googleOfficial:
      // The requested source decides the host, not the one in the current settings: googleChina
      // gives the china host even when the settings name the official one.
      inputs.googleTileHost = GoogleTileHost::official;
      return googleImageryTileSource(inputs);
    case ViewfinderSatelliteSource::googleChina:
      inputs.googleTileHost = GoogleTileHost::china;
      return googleImageryTileSource(inputs);
    case ViewfinderSatelliteSource::amapSatellite:
      return staticTileSourceFor(HomeMapStyle::amapSatellite, inputs);
    case ViewfinderSatelliteSource::tencentSatellite:
      return staticTileSourceFor(HomeMapStyle::tencentSatellite, inputs);
    case ViewfinderSatelliteSource::tiandituSatellite:
      return staticTileSourceFor(HomeMapStyle::tiandituSatellite, inputs);
    case ViewfinderSatelliteSource::geovisSatellite:
      return staticTileSourceFor(HomeMapStyle::geovisSatellite, inputs);
  }
  // Reached only by a value that matches no case. The switch has no default, so a compiler with
  // switch warnings on can point out a newly added source; without a case it would get no tile
  // address.
  return std::nullopt;
}

}  // namespace

void registerImageryTileAddresses() {
  geodata::imageryTileAddressPort.fill({.tileUrl = [](ViewfinderSatelliteSource source, int x, int y, int z) {
    // The definition is built anew for every tile, which keeps a changed key or host from needing
    // a new registration.
    const auto definition = catalogueSourceOf(source);
    // A source without its host (or without the user's key) cannot be asked.
    if (!definition || !namesTileHost(definition->urlTemplate)) return std::string();
    return expandTileUrl(*definition, x, y, z);
  }});
}

void registerMapDataServices() {
  common::terrainMapPort.fill({
      .requestServiceElevation =
          [](common::GeoPoint point, common::ElevationSource source, std::string requestKind,
             std::optional<std::string> label) {
            // The service access is fetched for each request rather than captured when the port is
            // filled, so a request works with the access current at that moment.
            return requestServiceElevation(point, source, std::move(requestKind), std::move(label),
                                           applicationElevationServiceAccess());
          },
  });
  selectionPanelServicesPort.fill({.lookupElevation = geodata::lookupElevation,
                                   .markerIconColor = [](int code) { return user_data::markerIconColor(code); }});
  // The ground a saved plan measures the scene height from: the terrain grid
  // at the scene pin, else what the elevation services give there.
  sceneGroundLookupPort.fill(
      {.groundElevationLookup = &geodata::lookupGroundElevation, .sceneGroundLookup = &geodata::lookupElevation});
  // The sid is taken by value because the coroutine may suspend: its frame then owns the string,
  // where a reference could outlive the caller's.
  deepLinkPlansPort.fill(
      {.openPlanBySid = [](std::string sid) -> QCoro::Task<> { co_await user_data::openPlanBySid(std::move(sid)); }});
  offlinePackMarkersPort.fill({
      .publicMarkerPointsInBox = [](common::GeoBox box, int limit) -> QCoro::Task<std::vector<common::GeoPoint>> {
        // There is no co_await here, so the store query and the copying run in one go on the
        // calling thread; the limit bounds how long that takes. A box without markers gives an
        // empty list.
        std::vector<common::GeoPoint> points;
        for (const common::OnlineMarker& marker :
             user_data::OfflineMarkerStore::instance().queryOfflineMarkersInBox(box, limit)) {
          points.push_back({marker.latitude, marker.longitude});
        }
        co_return points;
      },
  });
  // The return type must be spelled out: a deduced one would drop the reference and try to copy
  // the engine instead of handing out the process's single instance.
  offlineTranslationPort.fill(
      {.engine = []() -> OfflineTranslationCalls& { return OfflineTranslationEngine::instance(); }});
  common::pinMapServicesPort.fill({.formatPinDistance = [](double metres) {
    return QString::fromStdString(common::formatDistanceMeters(metres));
  }});
  // The sheets' "Current" distances and the my-location panel follow the device fix.
  startShowingDeviceLocation();
  serverMarkerMapPort.fill({
      .mainViewPixelRatio = []() -> std::optional<double> {
        // Looked up on each call, since the view may not exist yet at registration. No view gives
        // an empty result, which a caller can tell from a real ratio such as 1.0.
        const QWidget* view = platform::ui::defaultView();
        if (view == nullptr) return std::nullopt;
        return view->devicePixelRatioF();
      },
      .setOverlayShapes =
          [](const std::string& owner, std::vector<MapPolyline> polylines, std::vector<MapPolygon> polygons) {
            homeMapItems().setOverlayShapes(owner, std::move(polylines), std::move(polygons));
          },
      .putMarker = [](MapMarker marker) { homeMapItems().putMarker(std::move(marker)); },
      .clearOverrideOriginMarkers = clearOverrideOriginMarkers,
  });
}

}  // namespace orvane::map
