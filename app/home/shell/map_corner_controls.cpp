/*
 * Builds the scale bar and the pin status row over the home map and positions them in its lower
 * corners. The builder gives the row callbacks that reach the map through a guarded widget
 * pointer, along with the notifiers whose changes matter to it, and ties the scale bar's dark or
 * light drawing to the map settings. Building and placing are separate steps: the builder shows
 * both widgets but sets no geometry, so placeMapCornerControls has to run afterwards, and again
 * when the area or the bottom cover changes.
 */
#include "home/shell/map_corner_controls.h"

#include <QPointer>

#include "common/settings/display_settings.h"
#include "home/map_zoom/core/map_zoom_step.h"
#include "home/rail/rail_labels.h"
#include "home/shell/camera_framing.h"
#include "home/shell/map_overlay_theme.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_preferences.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_scale_bar.h"
#include "map/surface/pin_status_row.h"

namespace orvane::home {
namespace {

constexpr int kMargin = 10;
constexpr int kScaleBarWidth = 160;

// An active home selection or a view that is gone yields no alert before any camera state is read.
common::HomeMapPinAlert cameraPinAlertOn(const QWidget* view) {
  if (homeSelectionActive() || view == nullptr) return common::HomeMapPinAlert::none;
  const map::HomeMapCamera& camera = map::homeMapCamera();
  common::MapViewSnapshot snapshot;
  snapshot.centre = camera.currentCameraTarget();
  snapshot.zoom = camera.currentCameraZoom();
  snapshot.width = view->width();
  snapshot.height = view->height();
  snapshot.bottomInset = mapReserveNotifier().value();
  snapshot.bearingDegrees = camera.cameraOrientation().value().bearing;
  snapshot.tiltDegrees = camera.cameraOrientation().value().tilt;
  const map::HomeMapCameraState& pins = map::homeMapCameraState();
  return pinMapStatus(snapshot, pins.cameraPinPoint.value(), pins.cameraPinPoint.value(), pins.scenePinPoint.value());
}

}  // namespace

MapCornerControls buildMapCornerControls(QWidget* presentation) {
  map::HomeMapCamera& camera = map::homeMapCamera();
  MapCornerControls controls;
  controls.scaleBar = new map::HomeScaleBar(camera, map::mapPreferences().scaleBar,
                                            common::DisplaySettings::instance(), presentation);
  // The callbacks hold this guarded pointer by value, so one that runs after the widget's
  // destruction sees null instead of a dangling address.
  QPointer<QWidget> view(presentation);
  map::PinStatusRowHost host;
  host.zoom.frame = [view] { frameCameraAndScene(view); };
  host.zoom.zoomBy = [view](double delta) {
    HomeZoomableMap map(view);
    zoomMapBy(map, delta);
  };
  // The focus candidate and the view size are those of the map at the call, while centre and zoom
  // are the caller's, so a camera other than the present one can be judged.
  host.zoom.zoomFocus = [view](common::GeoPoint centre, double zoom) -> std::optional<common::PlanePoint> {
    const HomeZoomableMap map(view);
    return visibleFocusPoint(map.focusCandidate(), common::webMercatorFraction(centre), zoom, map.viewSize());
  };
  host.cameraPinAlert = [view] { return cameraPinAlertOn(view); };
  host.changes = homeSelectionNotifiers();
  // The alert's snapshot takes its bottom inset from this notifier, so a changed reserve matters
  // to the alert just as a changed selection does.
  host.changes.push_back(&mapReserveNotifier());
  controls.pinStatus = new map::PinStatusRow(camera, map::mapPreferences().quickZoomButtons, std::move(host),
                                             presentation);
  // The bar is drawn straight on the map, so it follows the map's brightness.
  QPointer<map::HomeScaleBar> bar(controls.scaleBar);
  // The guard covers a notification that comes after the bar was deleted, since a copy of the
  // shared listener handle can outlive the widget.
  const auto followMap = [bar] {
    if (!bar) return;
    const platform::ui::Brightness app = platform::ui::Theme::application().brightness();
    // The viewfinder is passed as closed because an open one would force the app's brightness,
    // which says nothing about the map under the bar.
    bar->setOverDarkMap(mapOverlayBrightness(currentMapOverlayInputs(false, app)) == platform::ui::Brightness::dark);
  };
  // The list mirrors what currentMapOverlayInputs reads, plus the app theme. An input added there
  // but not here would leave the bar's ink stale until another listed value changed.
  controls.mapThemeListener = std::make_shared<platform::ListenerHandle>(platform::listenToAll(
      {&platform::ui::Theme::application(), &map::homeMapProviderChoice(), &map::homeMapTypeChoice(),
       &map::googleEngineTileSource(), &map::rasterStyleChoice(), &map::mapStandardAppearance(),
       &map::activeMapSurfaceCapabilities()},
      followMap));
  followMap();
  controls.scaleBar->show();
  controls.pinStatus->show();
  return controls;
}

void placeMapCornerControls(const MapCornerControls& controls, const QRect& area, int bottomCover) {
  // QRect::bottom() is top + height - 1, hence the + 1. An area from 0 with height 600 and a cover
  // of 50 gives 599 + 1 - 50 - 10 = 540, the lower edge for both controls.
  const int bottom = area.bottom() + 1 - bottomCover - kMargin;
  if (controls.scaleBar != nullptr) {
    controls.scaleBar->setGeometry(area.left() + kMargin, bottom - map::HomeScaleBar::kHeight, kScaleBarWidth,
                                   map::HomeScaleBar::kHeight);
    controls.scaleBar->raise();
  }
  if (controls.pinStatus != nullptr) {
    // right() is one short of the true edge in the same way as bottom().
    controls.pinStatus->placeAt(QPoint(area.right() + 1 - kMargin, bottom));
    controls.pinStatus->raise();
  }
}

}  // namespace orvane::home
