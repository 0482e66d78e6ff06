#include "platform/services/url_launcher.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "platform/core/log.h"

namespace orvane::platform::services {
namespace {

// The system's launcher: the desktop's handler of the address's scheme.
class DesktopUrlLauncher : public UrlLauncher {
 public:
  bool openExternal(const std::string& url, const std::string&) override {
    const QUrl address = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
    if (address.isValid() && QDesktopServices::openUrl(address)) return true;
    // Only the address's scheme and host: its query may carry a flow's secrets.
    logLine("No application could open " + address.toString(QUrl::RemoveQuery | QUrl::RemoveFragment |
                                                             QUrl::RemoveUserInfo | QUrl::RemovePath)
                                               .toStdString());
    return false;
  }
};

std::unique_ptr<UrlLauncher>& installed() {
  static std::unique_ptr<UrlLauncher> launcher;
  return launcher;
}

}  // namespace

UrlLauncher& urlLauncher() {
  auto& launcher = installed();
  if (!launcher) launcher = std::make_unique<DesktopUrlLauncher>();
  return *launcher;
}

std::unique_ptr<UrlLauncher> setUrlLauncher(std::unique_ptr<UrlLauncher> launcher) {
  return std::exchange(installed(), std::move(launcher));
}

}  // namespace orvane::platform::services
