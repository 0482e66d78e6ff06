#pragma once

#include <string>

namespace orvane::weather {

// Preference keys of the Sun image servers. Each holds a host name ("https://"
// is put before it) or a whole address with its scheme (a mirror, a test's
// local server); unset or blank: the public server.
// The SDO web site ("/assets/img/latest/", "/assets/img/browse/").
inline constexpr const char* kSdoHostKey = "sun_imagery.sdo_host";
inline constexpr const char* kDefaultSdoHost = "sdo.gsfc.nasa.gov";
// The GONG network's image server ("/HA/hav/").
inline constexpr const char* kGongHostKey = "sun_imagery.gong_host";
inline constexpr const char* kDefaultGongHost = "gong2.nso.edu";
// The SOHO web site ("/data/realtime/").
inline constexpr const char* kSohoHostKey = "sun_imagery.soho_host";
inline constexpr const char* kDefaultSohoHost = "soho.nascom.nasa.gov";
// The Helioviewer API ("/v2/takeScreenshot/").
inline constexpr const char* kHelioviewerHostKey = "sun_imagery.helioviewer_host";
inline constexpr const char* kDefaultHelioviewerHost = "api.helioviewer.org";

// The server's address under `key` without a trailing "/": "https://" + the
// host, or the address as set when it carries a scheme.
std::string sunImageryServiceAddress(const char* key, const char* defaultHost);

}  // namespace orvane::weather
