#include "common/geo/map_app_links.h"

#include <cstring>

#include "base/number_text.h"
#include "common/geo/map_datum.h"
#include "base/text_trim.h"

namespace orvane::common::inline geo {

std::string formatLatLngComma(const GeoPoint& point) {
  return base::shortestDoubleText(point.latitude) + "," + base::shortestDoubleText(point.longitude);
}

std::string encodeUriComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool keep = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      (byte != 0 && std::strchr("-_.!~*'()", byte) != nullptr);
    if (keep) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string placeNameOrDefault(const std::optional<std::string>& name, std::string_view fallback) {
  const std::string_view value = name ? base::trimmedText(*name) : std::string_view();
  std::string encoded;
  for (const char c : encodeUriComponent(value.empty() ? fallback : value)) {
    switch (c) {
      case '!': encoded += "%21"; break;
      case '\'': encoded += "%27"; break;
      case '(': encoded += "%28"; break;
      case ')': encoded += "%29"; break;
      case '*': encoded += "%2A"; break;
      default: encoded += c;
    }
  }
  return encoded;
}

std::string rideLinkWithDestination(std::string_view baseLink, const GeoPoint& point,
                                    const std::optional<std::string>& name) {
  std::string link(baseLink);
  if (link.empty() || link.back() != '&') link += '?';
  link.append("tolat=").append(base::shortestDoubleText(point.latitude));
  link.append("&tolng=").append(base::shortestDoubleText(point.longitude));
  link.append("&toname=").append(placeNameOrDefault(name, "位置"));
  link.append("&maptype=soso");
  return link;
}

std::string ridePickupLink(std::string_view baseLink, const GeoPoint& point, const std::optional<std::string>& name) {
  std::string link(baseLink);
  link.append("?action=setPickup&dropoff%5Blatitude%5D=").append(base::shortestDoubleText(point.latitude));
  link.append("&dropoff%5Blongitude%5D=").append(base::shortestDoubleText(point.longitude));
  link.append("&dropoff%5Bnickname%5D=").append(placeNameOrDefault(name, "Location"));
  return link;
}

MapAppRegion mapAppRegionOf(const GeoPoint& point) {
  const double lat = point.latitude, lng = point.longitude;
  if (lat >= 34 && lat <= 38.7 && lng >= 125.8 && lng <= 129.7) return MapAppRegion::korea;
  if ((lat >= 30 && lat <= 45.7 && lng >= 129.3 && lng <= 146.1) ||
      (lat >= 24 && lat < 30 && lng >= 122.9 && lng <= 131.5)) {
    return MapAppRegion::japan;
  }
  if (isInChina(point)) return MapAppRegion::china;
  if (lat >= 35 && lat <= 72 && lng >= -25 && lng <= 32) return MapAppRegion::europe;
  if (lat >= 41.2 && lat <= 82.1 && (lng >= 19.6 || lng <= -168.5)) return MapAppRegion::russia;
  return MapAppRegion::other;
}

}  // namespace orvane::common::geo
