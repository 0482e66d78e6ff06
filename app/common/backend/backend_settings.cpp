#include "common/backend/backend_settings.h"

#include <QString>
#include <QSysInfo>
#include <QUrl>

#include "common/backend/backend_request_texts.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline backend {
namespace {

std::string setting(const char* key) { return platform::Preferences::instance().getString(key).value_or(""); }

QString lower(const std::string& text) { return QString::fromStdString(text).trimmed().toLower(); }

}  // namespace

std::string backendBaseUrl() {
  std::string endpoint = setting(kBackendEndpointKey);
  if (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
  return endpoint;
}

platform::HttpHeaders backendKeyHeaders() {
  return {{"X-Parse-Application-Id", setting(kBackendApplicationIdKey)},
          {"X-Parse-REST-API-Key", setting(kBackendRestKeyKey)}};
}

platform::HttpHeaders backendAuthHeaders() {
  platform::HttpHeaders headers = backendKeyHeaders();
  headers.emplace_back("X-Orvane-Device-Name", deviceNameHeaderValue(QSysInfo::machineHostName().toStdString()));
  return headers;
}

bool isBackendFileUrl(std::string_view text) {
  const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) return false;
  const QString host = url.host().toLower();

  const QString endpointHost = QUrl(QString::fromStdString(backendBaseUrl())).host().toLower();
  const QString fileHost = lower(setting(kBackendFileHostKey));
  if ((!endpointHost.isEmpty() && host == endpointHost) || (!fileHost.isEmpty() && host == fileHost)) return true;
  // A domain matches itself and its subdomains, never a host that merely ends
  // with the same letters ("evilexample.io" is not under "example.io").
  for (const auto& domainSetting :
       platform::Preferences::instance().getStringList(kBackendFileDomainsKey).value_or(std::vector<std::string>{})) {
    QString domain = lower(domainSetting);
    while (domain.startsWith('.')) domain.remove(0, 1);
    if (domain.isEmpty()) continue;
    if (host == domain || host.endsWith('.' + domain)) return true;
  }
  return false;
}

}  // namespace orvane::common::backend
