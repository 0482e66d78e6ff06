#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "map/engines/core/tile_source_catalogue.h"

namespace orvane::map {

// The public API hosts the key checks ask (scheme and host, no trailing
// slash): settings, so that a machine can be pointed elsewhere.
struct ProviderProbeHosts {
  std::string mapboxApi = "https://api.mapbox.com";
  std::string googleWebServices = "https://maps.googleapis.com";
  std::string gpxz = "https://api.gpxz.io";
  std::string openTopoData = "https://api.opentopodata.org";
  std::string ign = "https://data.geopf.fr";
  std::string tencentLocation = "https://apis.map.qq.com";
  std::string amapRest = "https://restapi.amap.com";
  std::string baiduApi = "https://api.map.baidu.com";
  std::string huaweiSite = "https://siteapi.cloud.huawei.com";
  std::string locationIq = "https://us1.locationiq.com";
  std::string timezoneDb = "https://api.timezonedb.com";
  std::string tianditu = "https://t0.tianditu.gov.cn";
};

// The one request that checks a key.
struct CredentialProbe {
  std::string url;
  bool postJson = false;  // Huawei Site Kit: a JSON POST with the key as a bearer token
};

// The probe of a provider with `key`; none for a provider without an
// automatic check. Query values are percent-encoded.
std::optional<CredentialProbe> credentialProbeRequest(std::string_view providerId, std::string_view key,
                                                      const ProviderProbeHosts& hosts, const TileHostSettings& tiles);

// The JSON body of the Huawei Site Kit probe.
std::string huaweiProbeBody();

}  // namespace orvane::map
