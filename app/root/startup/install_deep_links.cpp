#include "root/startup/install_deep_links.h"

#include <QUrl>

#include "home/shell/home_page_slot.h"
#include "map/overlays/controller/ports.h"
#include "planning/map_settings/app_links.h"
#include "platform/core/log.h"
#include "root/file_import/imported_file_dispatcher.h"

namespace orvane::root {

void installDeepLinkPorts() {
  map::DeepLinkServicesPort services = map::deepLinkServicesPort.get();
  services.parseDeepLink = [](const std::string& link) { return planning::parseAppLinkWithDefaults(link); };
  services.openExternalFile = [](std::string link) -> QCoro::Task<> {
    QWidget* const home = home::currentHomePage();
    if (!home) {
      platform::logLine("[deep link] no home page to open " + link + " on");
      co_return;
    }
    const QUrl url(QString::fromStdString(link));
    // A "file" link names a local path; anything else is taken as one already.
    const std::string path = url.isLocalFile() ? url.toLocalFile().toStdString() : link;
    co_await dispatchImportedFile(home, path);
  };
  map::deepLinkServicesPort.fill(std::move(services));
}

}  // namespace orvane::root
