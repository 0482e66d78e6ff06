#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <string>

#include "home/search/blocked_host_registry.h"
#include "home/search/geocoders/geocoder_hosts.h"
#include "home/search/geocoders/open_geocoder_requests.h"
#include "platform/core/preferences.h"
#include "support/local_http_server.h"

namespace orvane::home::testing {

// A local server that stands in for every place service: each service's
// base URL points at it, the blocked-host list and the Nominatim spacing
// start empty.
class GeocoderTestServer : public orvane::testing::LocalHttpServer {
 public:
  GeocoderTestServer() {
    auto& prefs = platform::Preferences::instance();
    for (const char* key : {kPhotonBaseUrlKey, kNominatimBaseUrlKey, kSo360BaseUrlKey, kTencentBaseUrlKey,
                            kAmapBaseUrlKey, kBaiduBaseUrlKey, kHuaweiBaseUrlKey, kGoogleGeocodingBaseUrlKey,
                            kMapboxGeocodingBaseUrlKey, kLocationIqBaseUrlKey}) {
      prefs.setString(key, baseUrl());
    }
    BlockedHostRegistry::instance().resetForTesting();
    resetNominatimSpacingForTesting();
  }
  ~GeocoderTestServer() { BlockedHostRegistry::instance().resetForTesting(); }

  // A decoded query parameter of a recorded request ("" when missing).
  static std::string parameter(const orvane::testing::RecordedRequest& request, const char* name) {
    return QUrlQuery(QString::fromStdString(request.query))
        .queryItemValue(QString::fromUtf8(name), QUrl::FullyDecoded)
        .toStdString();
  }
  static bool hasParameter(const orvane::testing::RecordedRequest& request, const char* name) {
    return QUrlQuery(QString::fromStdString(request.query)).hasQueryItem(QString::fromUtf8(name));
  }
};

}  // namespace orvane::home::testing
