#include "aerospace/satellites/core/catalogue_groups.h"

#include <algorithm>
#include <cstdio>

namespace orvane::aerospace {

const std::vector<CatalogueGroup>& catalogueGroups() {
  static const std::vector<CatalogueGroup> groups{
      {"custom", "Custom"},
      {"stations", "Space stations"},
      {"visual", "Bright visual"},
      {"active", "Active satellites"},
      {"weather", "Weather"},
      {"noaa", "NOAA"},
      {"goes", "GOES"},
      {"resource", "Zuzur resources"},
      {"science", "Science"},
      {"amateur", "Amateur radio"},
      {"cubesat", "CubeSats"},
      {"education", "Education"},
      {"engineer", "Engineer"},
      {"starlink", "Starlink"},
      {"starlink-trains", "Starlink Trains"},
      {"sup-starlink", "Starlink (supplemental)"},
      {"qianfan", "Qianfan"},
      {"orbcomm", "Orbcomm"},
      {"satnogs", "SatNOGS"},
      {"spire", "Spire"},
      {"swarm", "Swarm"},
      {"x-comm", "X-Comm"},
      {"sup-intelsat", "Intelsat (supplemental)"},
      {"sup-gps", "GPS (supplemental)"},
      {"sup-glonass", "GLONASS (supplemental)"},
      {"sup-iss", "ISS (supplemental)"},
      {"sup-css", "CSS (supplemental)"},
      {"sup-iridium", "Iridium (supplemental)"},
      {"sup-ast", "AST SpaceMobile (supplemental)"},
      {"sup-kuiper", "Kuiper (supplemental)"},
      {"sup-oneweb", "OneWeb (supplemental)"},
      {"oneweb", "OneWeb"},
      {"gps-ops", "GPS operational"},
      {"glo-ops", "GLONASS operational"},
      {"galileo", "Galileo"},
      {"beidou", "BeiDou"},
      {"sbas", "SBAS"},
      {"iridium", "Iridium"},
      {"geo", "Geostationary"},
      {"last-30-days", "Last 30 days"},
  };
  return groups;
}

CatalogueGroup catalogueGroupByKey(std::string_view key) {
  const auto& groups = catalogueGroups();
  const auto it = std::find_if(groups.begin(), groups.end(), [&](const CatalogueGroup& g) { return g.key == key; });
  if (it != groups.end()) return *it;
  return {std::string(key), std::string(key)};
}

std::string percentEncodeComponent(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

std::string catalogueGroupRequestPath(std::string_view key) {
  constexpr std::string_view kSupplemental = "/NORAD/elements/supplemental/sup-gp.php?";
  if (key.starts_with("sup-")) {
    return std::string(kSupplemental) + "FILE=" + percentEncodeComponent(key.substr(4)) + "&FORMAT=TLE";
  }
  if (key.starts_with("int-")) {
    return std::string(kSupplemental) + "INTDES=" + percentEncodeComponent(key.substr(4)) + "&FORMAT=TLE";
  }
  return "/NORAD/elements/gp.php?GROUP=" + percentEncodeComponent(key) + "&FORMAT=TLE";
}

}  // namespace orvane::aerospace
