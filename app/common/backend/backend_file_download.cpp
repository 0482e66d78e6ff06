#include "common/backend/backend_file_download.h"

#include <QString>
#include <QUrl>
#include <utility>

#include "common/backend/backend_settings.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::common::inline backend {
namespace {

QUrl parsed(std::string_view text) {
  return QUrl(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
}

// "host" or "host:port", lower case.
QString hostAndPort(const QUrl& url) {
  const QString host = url.host().toLower();
  return url.port() == -1 ? host : host + ':' + QString::number(url.port());
}

}  // namespace

BackendFileHostError::BackendFileHostError(std::string address)
    : std::runtime_error("the file " + address + " is not on one of the backend's file hosts"),
      address_(std::move(address)) {}

bool isBackendFileDownloadUrl(std::string_view url) {
  if (isBackendFileUrl(url)) return true;
  const QUrl address = parsed(url);
  const QUrl endpoint = parsed(backendBaseUrl());
  if (!address.isValid() || address.host().isEmpty() || !endpoint.isValid() || endpoint.host().isEmpty()) return false;
  if (address.scheme() != endpoint.scheme()) return false;
  const QString place = hostAndPort(address);
  const QString fileHost =
      QString::fromStdString(platform::Preferences::instance().getString(kBackendFileHostKey).value_or(""))
          .trimmed()
          .toLower();
  return place == hostAndPort(endpoint) || (!fileHost.isEmpty() && place == fileHost);
}

void requireBackendFileDownloadUrl(std::string_view url) {
  if (isBackendFileDownloadUrl(url)) return;
  const QUrl address = parsed(url);
  const std::string shown =
      address.isValid() && !address.host().isEmpty()
          ? address.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString().toStdString()
          : std::string("an address that does not parse");
  BackendFileHostError error(shown);
  platform::logLine(std::string("[backend] download refused: ") + error.what());
  throw error;
}

QCoro::Task<platform::HttpResponse> downloadBackendFile(platform::HttpClient http, std::string url,
                                                        std::chrono::milliseconds timeout) {
  requireBackendFileDownloadUrl(url);
  co_return co_await http.get(std::move(url), {}, timeout);
}

}  // namespace orvane::common::backend
