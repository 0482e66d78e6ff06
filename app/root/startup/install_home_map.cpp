#include "root/startup/install_home_map.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "home/page/ports.h"
#include "map/engines/ports.h"
#include "map/overlays/camera_fan/ui/camera_fan_handles.h"
#include "map/overlays/controller/ui/domestic_satellite_warning.h"
#include "map/overlays/map_chrome/ui/home_map_chrome.h"
#include "map/overlays/markers/ui/draggable_marker_layer_view.h"
#include "map/surface/home_map_host.h"
#include "platform/services/crash_reporter.h"
#include "root/startup/app_bootstrap.h"
#include "user_data/offline_regions/ui/area_frame_overlay.h"
#include "user_data/offline_regions/ui/offline_download_chip_host.h"

namespace orvane::root {
namespace {

// The names of the web views on screen, for the crash report.
void setLiveWebView(std::string_view name, bool live) {
  static std::set<std::string> names;
  if (live) {
    names.emplace(name);
  } else {
    names.erase(std::string(name));
  }
  if (!platform::services::isCrashReportingReady()) return;
  platform::services::crashReporter().setCustomKey("live_webviews",
                                                   liveWebViewsValue(std::vector<std::string>(names.begin(), names.end())));
}

}  // namespace

void installHomeMapPorts() {
  home::HomePageViewsPort views = home::homePageViewsPort.get();
  views.buildMapView = [](bool visible) -> QWidget* {
    auto* host = new map::HomeMapHost({.bannerMode = true, .chinaMapFirstRunCheck = true, .layerHosts = true});
    // The markers' hit boxes, pin dots and drags over whichever engine the host shows.
    new map::DraggableMarkerLayerView(host);
    new map::HomeMapChrome(host);
    // Over the web map, whose page draws the camera fan, the fan's drag handles.
    new map::CameraFanHandles(host);
    // The offline flow's area frame and its minimised-download chip.
    new user_data::AreaFrameOverlay(host);
    new user_data::OfflineDownloadChipHost(host);
    if (!visible) host->hide();
    // The home map warns once per source when Chinese satellite imagery turns blurry.
    auto* warner = new map::DomesticSatelliteWarner(host);
    QObject::connect(host, &QObject::destroyed, [warner] { delete warner; });
    return host;
  };
  home::homePageViewsPort.fill(std::move(views));

  // The engines' other ties to the shell are the home area's, which adds its own to what it finds.
  map::MapEnginesShellPort engines =
      map::mapEnginesShellPort.filled() ? map::mapEnginesShellPort.get() : map::MapEnginesShellPort{};
  engines.setLiveWebView = setLiveWebView;
  map::mapEnginesShellPort.fill(std::move(engines));
}

}  // namespace orvane::root
