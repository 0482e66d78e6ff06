#include "user_data/account/account_request.h"

#include <QString>
#include <QUrl>

#include "common/backend/backend_request_texts.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"

namespace orvane::user_data {

platform::HttpHeaders accountRequestHeaders(const AccountRequest& request) {
  platform::HttpHeaders headers =
      common::backendSessionHeaders(common::backendKeyHeaders(), request.sessionToken.value_or(""));
  if (request.installationId) headers.emplace_back("X-Parse-Installation-Id", *request.installationId);
  if (request.hardwareId && !request.hardwareId->empty()) {
    headers.emplace_back("X-Orvane-Hardware-Id", *request.hardwareId);
  }
  if (request.platform) headers.emplace_back("X-Orvane-Platform", *request.platform);
  // Emptiness is judged before trimming: a name of blanks still sends the
  // header, with an empty value.
  if (request.deviceName && !request.deviceName->empty()) {
    const std::string trimmed = QString::fromStdString(*request.deviceName).trimmed().toStdString();
    headers.emplace_back("X-Orvane-Device-Name", common::deviceNameHeaderValue(trimmed));
  }
  return headers;
}

std::string accountRequestUrl(const std::string& endpoint, const AccountRequest& request) {
  std::string url = endpoint;
  if (!url.empty() && url.back() == '/') url.pop_back();
  url += request.path;
  if (!request.query) return url;
  url = url.substr(0, url.find_first_of("?#"));
  // Every reserved character is escaped, so that "+", "&" and "=" inside a
  // value (a JSON "where") reach the backend as written.
  char separator = '?';
  for (const auto& [name, value] : *request.query) {
    url += separator;
    url += QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString() + "=" +
           QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
    separator = '&';
  }
  return url;
}

}  // namespace orvane::user_data
