/*
 * Builds the request addresses of the place services from a stored or default base URL, a path and
 * parameters, and the headers that name the application. Settings are read on each call, so a
 * changed address applies from the next request.
 */
#include "home/search/geocoders/geocoder_hosts.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "base/text_trim.h"
#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

// Reserved characters are escaped as well: "a+b&c" becomes "a%2Bb%26c", and a space "%20".
QByteArray componentEncoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text));
}

}  // namespace

std::string geocoderBaseUrl(const char* key, const char* fallback) {
  const std::string stored = platform::Preferences::instance().getString(key).value_or("");
  std::string base(base::trimmedText(stored));
  // The default passes through the same slash removal, since paths start with "/".
  if (base.empty()) base = fallback;
  while (base.ends_with('/')) base.pop_back();
  return base;
}

std::string geocoderUrl(std::string_view baseUrl, std::string_view path, const QueryParameters& parameters) {
  std::string url = std::string(baseUrl) + std::string(path);
  // Without parameters no "?" is added.
  char separator = '?';
  for (const auto& [name, value] : parameters) {
    url += separator;
    url += componentEncoded(name).toStdString();
    url += '=';
    url += componentEncoded(value).toStdString();
    separator = '&';
  }
  return url;
}

std::string urlHost(std::string_view url) {
  return QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size()))).host().toStdString();
}

platform::HttpHeaders mapSearchHeaders() {
  const std::string site = geocoderBaseUrl(kAppWebAddressKey, kDefaultAppWebAddress);
  return {{"User-Agent", "OrvaneViviz/1.2.1 (map search; " + site + ")"}, {"Accept", "application/json"}};
}

}  // namespace orvane::home
