#pragma once

#include <string>

namespace orvane::weather {

// Preference keys of the tide services' base addresses; each defaults to the
// public service, and a deployment or a test points it elsewhere.
inline constexpr const char* kNoaaDataBaseUrlKey = "tides.noaa_data_base_url";  // "/api/prod/datagetter"
inline constexpr const char* kDefaultNoaaDataBaseUrl = "https://api.tidesandcurrents.noaa.gov";
inline constexpr const char* kNoaaMetadataBaseUrlKey = "tides.noaa_metadata_base_url";  // "/mdapi/prod/webapi/"
inline constexpr const char* kDefaultNoaaMetadataBaseUrl = "https://api.tidesandcurrents.noaa.gov";
inline constexpr const char* kDfoBaseUrlKey = "tides.dfo_iwls_base_url";
inline constexpr const char* kDefaultDfoBaseUrl = "https://api-iwls.dfo-mpo.gc.ca";
inline constexpr const char* kHkoBaseUrlKey = "tides.hko_base_url";
inline constexpr const char* kDefaultHkoBaseUrl = "https://www.hko.gov.hk";
inline constexpr const char* kKartverketBaseUrlKey = "tides.kartverket_base_url";
inline constexpr const char* kDefaultKartverketBaseUrl = "https://api.sehavniva.no";
inline constexpr const char* kDmiBaseUrlKey = "tides.dmi_base_url";
inline constexpr const char* kDefaultDmiBaseUrl = "https://dmigw.govcloud.dk";
inline constexpr const char* kMeteoGaliciaBaseUrlKey = "tides.meteogalicia_base_url";
inline constexpr const char* kDefaultMeteoGaliciaBaseUrl = "https://servizos.meteogalicia.gal";
inline constexpr const char* kJmaBaseUrlKey = "tides.jma_base_url";
inline constexpr const char* kDefaultJmaBaseUrl = "https://www.data.jma.go.jp";
inline constexpr const char* kCwaBaseUrlKey = "tides.cwa_base_url";
inline constexpr const char* kDefaultCwaBaseUrl = "https://opendata.cwa.gov.tw";
// The CWA open-data access key; empty by default (the service then refuses).
inline constexpr const char* kCwaAccessKeyKey = "tides.cwa_access_key";
inline constexpr const char* kMarineInstituteBaseUrlKey = "tides.marine_institute_base_url";
inline constexpr const char* kDefaultMarineInstituteBaseUrl = "https://erddap.marine.ie";
inline constexpr const char* kLinzBaseUrlKey = "tides.linz_base_url";
inline constexpr const char* kDefaultLinzBaseUrl = "https://static.charts.linz.govt.nz";
inline constexpr const char* kOpenMeteoMarineBaseUrlKey = "tides.open_meteo_marine_base_url";
inline constexpr const char* kDefaultOpenMeteoMarineBaseUrl = "https://marine-api.open-meteo.com";

// The address under `key`, else `fallback`; one trailing "/" is dropped.
std::string tideServiceAddress(const char* key, const char* fallback);

// The card cache kind and network-log source of every tide request.
inline constexpr const char* kTideCacheKind = "tides";

}  // namespace orvane::weather
