#include "root/startup/install_map_web_map_key_check.h"

#include <utility>

#include "map/engines/providers/ports.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/street_view_check.h"
#include "map/surface/google_maps_web_surface.h"

namespace orvane::root {

void installWebMapKeyCheckPorts() {
  // Only the web-map member: whoever fills the 3D-tiles member keeps it.
  map::ProviderWebChecksPort checks = map::providerWebChecksPort.get();
  checks.webMapCheck = [](const QWidget* view, std::string providerId, std::string key) {
    return map::runStreetViewCheck(
        view, std::move(providerId), std::move(key), map::credentialTextsFor(view),
        {.scriptHost = QString::fromStdString(map::desktopMapSettings().googleMapsScriptHost)});
  };
  map::providerWebChecksPort.fill(std::move(checks));
}

}  // namespace orvane::root
