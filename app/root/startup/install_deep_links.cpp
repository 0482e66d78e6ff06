/*
 * Completes the deep link port: its current services are taken, the link parser and file opener
 * are set, and the rest goes back unchanged.
 */
#include "root/startup/install_deep_links.h"

#include "map/overlays/controller/ports.h"
#include "planning/file_import/external_file_intake.h"
#include "planning/map_settings/app_links.h"
#include "root/startup/install_planning_file_import.h"

namespace orvane::root {

void installDeepLinkPorts() {
  map::DeepLinkServicesPort services = map::deepLinkServicesPort.get();
  services.parseDeepLink = [](const std::string& link) { return planning::parseAppLinkWithDefaults(link); };
  services.openExternalFile = [](std::string link) -> QCoro::Task<> {
    // The link is taken by value, so the coroutine owns it and can move it on.
    co_await externalFileIntake().openExternalFileUri(std::move(link));
  };
  map::deepLinkServicesPort.fill(std::move(services));
}

}  // namespace orvane::root
