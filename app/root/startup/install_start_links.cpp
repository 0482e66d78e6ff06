#include "root/startup/install_start_links.h"

#include <utility>

#include "home/page/ports.h"
#include "home/shell/start_links.h"

namespace orvane::root {

void installStartLinkPorts() {
  home::HomePageServicesPort services = home::homePageServicesPort.get();
  // Other wiring may already sit in the slot: it runs first, in its order.
  services.installProcessWiring = [before = std::move(services.installProcessWiring)] {
    if (before) before();
    home::installStartLinks();
  };
  home::homePageServicesPort.fill(std::move(services));
}

}  // namespace orvane::root
