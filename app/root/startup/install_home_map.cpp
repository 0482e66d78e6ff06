#include "root/startup/install_home_map.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "home/page/ports.h"
#include "map/engines/ports.h"
#include "map/overlays/controller/ui/domestic_satellite_warning.h"
#include "map/surface/home_map_host.h"
#include "platform/services/crash_reporter.h"
#include "root/startup/app_bootstrap.h"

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
    // The views over the engine are the map's and the offline flow's layer hosts (map/state/home_map_views.h).
    auto* host = new map::HomeMapHost({.bannerMode = true, .chinaMapFirstRunCheck = true, .layerHosts = true});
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
