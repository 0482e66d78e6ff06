#include "platform/services/url_launcher.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>
#include <optional>
#include <utility>

#include "platform/core/log.h"

namespace orvane::platform::services {
namespace {

QUrl encodedAddress(const std::string& url) {
  return QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
}

// The system's launcher: the desktop's handler of the address's scheme.
class DesktopUrlLauncher : public UrlLauncher {
 public:
  bool openExternal(const std::string& url, const std::string&) override {
    const QUrl address = encodedAddress(url);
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

UrlLauncher& urlLauncher() {
  auto& launcher = installed();
  if (!launcher) launcher = std::make_unique<DesktopUrlLauncher>();
  return *launcher;
}

bool isOpenableScheme(const QString& scheme) {
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("ms-outlook");
}

// Why an address is not handed on; none when it is: only absolute addresses
// with a host, of the web's schemes and of the Outlook application's event
// links. Names the scheme at most, as the rest may carry secrets.
std::optional<std::string> refusalOf(const QUrl& address) {
  if (!address.isValid() || address.scheme().isEmpty()) return "a text that is no absolute address";
  const QString scheme = address.scheme().toLower();
  if (!isOpenableScheme(scheme)) return "a link of the scheme \"" + scheme.toStdString() + "\"";
  if (address.host().isEmpty()) return "a \"" + scheme.toStdString() + "\" link without a host";
  return std::nullopt;
}

}  // namespace

UrlOpening openExternalUrl(const std::string& url, const std::string& windowName) {
  if (const std::optional<std::string> refusal = refusalOf(encodedAddress(url))) {
    logLine("Refused to open " + *refusal);
    return UrlOpening::refused;
  }
  return urlLauncher().openExternal(url, windowName) ? UrlOpening::opened : UrlOpening::failed;
}

std::unique_ptr<UrlLauncher> setUrlLauncher(std::unique_ptr<UrlLauncher> launcher) {
  return std::exchange(installed(), std::move(launcher));
}

}  // namespace orvane::platform::services
