/*
 * Draws the marks that show how far a selected server marker was moved, or clears them.
 * showOverrideOrigin finds the server's position in the last loaded list, puts the shaft and arrow
 * on the map, then adds the badge once its image is rendered. The map and the marker layer are
 * reached through ports whose members may be empty, so these are tested before use. After the wait
 * for the badge, the selection and the map port are checked afresh.
 */
#include "map/selection/override/override_origin_marks.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/geo/geodesy.h"
#include "common/widgets/painters/marker_badge_painter.h"
#include "common/widgets/painters/png_encoding.h"
#include "map/selection/ports.h"
#include "platform/core/log.h"
#include "user_data/server_markers/marker_badge.h"
#include "user_data/server_markers/ports.h"

namespace orvane::map {
namespace {

constexpr double kDefaultPixelRatio = 3;
constexpr std::uint32_t kShaftColour = 0xFFFFB300u;
constexpr double kOriginBadgeOpacity = 0.42;

// The arrow bitmap, made at the ratio of its first use and kept.
const std::string& arrowBitmap(double pixelRatio) {
  static const std::string bytes = common::encodePng(common::paintOverrideArrow(pixelRatio)).toStdString();
  return bytes;
}

// Takes the first entry with this id. A missing loader, a missing list and an unknown id give the
// same empty answer, on which the caller clears the marks.
std::optional<common::GeoPoint> serverPositionOf(const std::string& objectId) {
  const auto& loaded = user_data::serverMarkerLayerPort.get().lastLoadedServerMarkers;
  if (!loaded) return std::nullopt;
  const std::optional<std::vector<user_data::ServerMarker>> markers = loaded();
  if (!markers) return std::nullopt;
  for (const user_data::ServerMarker& candidate : *markers) {
    if (candidate.objectId == objectId) return user_data::serverMarkerPoint(candidate);
  }
  return std::nullopt;
}

bool stillSelected(const std::string& objectId) {
  const auto& selected = user_data::serverMarkerLayerPort.get().selectedServerMarkerId;
  return selected && selected() == objectId;
}

// The closure owns a copy of the marker, since a tap can come long after the drawing call has
// ended, and it looks up the port at tap time.
std::function<void()> selectAgain(const user_data::ServerMarker& marker) {
  return [marker] {
    const auto& select = user_data::serverMarkerLayerPort.get().selectServerMarker;
    if (!select) return platform::logLine("[server markers] selecting a marker not available");
    select(marker);
  };
}

}  // namespace

QCoro::Task<> showOverrideOrigin(user_data::ServerMarker marker) {
  const ServerMarkerMapPort& home = serverMarkerMapPort.get();
  // These three are needed before anything is drawn; the pixel ratio is optional and falls back to
  // 3.
  if (!home.setOverlayShapes || !home.putMarker || !home.clearOverrideOriginMarkers) {
    platform::logLine("[server markers] the home map is not available for the override marks");
    co_return;
  }
  std::optional<double> viewRatio;
  if (home.mainViewPixelRatio) viewRatio = home.mainViewPixelRatio();
  const double ratio = viewRatio.value_or(kDefaultPixelRatio);
  const common::GeoPoint current = user_data::serverMarkerPoint(marker);
  const std::optional<common::GeoPoint> origin = serverPositionOf(marker.objectId);
  // Clearing here also removes marks left by an earlier call, for instance after the marker was
  // moved back to within 1 m of its origin.
  if (!origin || common::geodesicDistance(*origin, current) < 1) {
    home.clearOverrideOriginMarkers();
    co_return;
  }

  home.setOverlayShapes(kOverrideOriginOwner,
                       {MapPolyline{.id = kOverrideOriginShaftId,
                                         .points = {*origin, current},
                                         .colour = kShaftColour,
                                         .width = 2,
                                         .drawingOrder = 5}},
                       {});
  // The middle is the plain mean of the coordinates: from 10, 20 to 12, 24 the arrow sits at 11,
  // 22.
  home.putMarker(MapMarker{
      .id = kOverrideArrowMarkerId,
      .position = {(origin->latitude + current.latitude) / 2, (origin->longitude + current.longitude) / 2},
      .bitmap = arrowBitmap(ratio),
      .pixelRatio = ratio,
      .width = 16,
      .height = 16,
      .rotationDeg = common::bearingBetween(*origin, current),
      .flat = true,
      .onTap = selectAgain(marker),
      .drawingOrder = 1,
  });

  auto rendering = user_data::renderMarkerBadge(
      marker.iconId, ratio,
      user_data::MarkerBadgeOptions{.highlighted = false, .active = marker.active, .hasModel = user_data::markerHasModel(marker),
                         .opacity = kOriginBadgeOpacity});
  // The shaft and arrow are already on the map during this wait. The marker was taken by value, so
  // it is still valid afterwards.
  const QByteArray badge = co_await std::move(rendering);
  // The user may have selected something else while the badge was drawn.
  if (!stillSelected(marker.objectId)) co_return;
  // The port is read again: the map may have gone while the badge was drawn.
  const auto& put = serverMarkerMapPort.get().putMarker;
  if (!put) co_return;
  put(MapMarker{
      .id = kOverrideOriginMarkerId,
      .position = *origin,
      .bitmap = badge.toStdString(),
      .pixelRatio = ratio,
      .width = 20,
      .height = 20,
      .onTap = selectAgain(marker),
      .drawingOrder = 1,
  });
}

}  // namespace orvane::map
