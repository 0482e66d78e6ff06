/*
 * Turns the text of a link into a request for the map, or into the reason why it is refused. The
 * text is split into scheme, host, path and query; scheme and host decide how the parameters are
 * gathered, and the parameters' keys then help decide which dialect's reader fills the request. A
 * value that cannot be read leaves its field empty instead of refusing the whole link. Nothing is
 * kept between calls, and the split parts point into the caller's text, which must outlive them.
 */
#include "planning/map_settings/core/app_link_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <map>
#include <vector>

#include "base/angle_math.h"
#include "base/text_trim.h"
#include "common/format/core/text_value_readers.h"

namespace orvane::planning {
namespace {

using common::GeoPoint;
using Parameters = std::map<std::string, std::string, std::less<>>;

// The cast to unsigned char matters: std::tolower is undefined for negative char values, which
// bytes outside ASCII can be.
std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The parts of a link: scheme (lower-cased), authority, path, query.
struct LinkParts {
  // Owned because lower-casing makes a new string; the other parts are views into the link as
  // written.
  std::string scheme;
  std::string_view host;
  std::string_view path;
  std::string_view query;
};

std::optional<LinkParts> splitLink(std::string_view uri) {
  const auto colon = uri.find(':');
  // A colon in first place is refused here too, which keeps scheme.front() below from reading an
  // empty view.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::string_view scheme = uri.substr(0, colon);
  const bool valid = std::isalpha(static_cast<unsigned char>(scheme.front())) &&
                     std::all_of(scheme.begin(), scheme.end(), [](char c) {
                       return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
                     });
  if (!valid) return std::nullopt;
  LinkParts parts{.scheme = lowered(scheme)};
  std::string_view rest = uri.substr(colon + 1);
  // The fragment goes first, so a "?" after the "#" does not start a query. Without a "#", find
  // gives npos and substr keeps the whole text.
  rest = rest.substr(0, rest.find('#'));
  // The query is cut off before the search for the host's closing slash, so a slash inside a
  // parameter cannot end the host.
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    parts.query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto slash = rest.find('/');
    parts.host = rest.substr(0, slash);
    // substr(npos) would throw, so a host without a slash gets an empty path explicitly.
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  }
  parts.path = rest;
  return parts;
}

// Returns -1 for a character that is no hex digit, which decoded uses to recognise a broken
// escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Query decoding: "+" is a space, "%XY" the byte; a broken escape stays as written.
std::string decoded(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '+') {
      out += ' ';
    } else if (value[i] == '%' && i + 2 < value.size() && hexValue(value[i + 1]) >= 0 &&
               hexValue(value[i + 2]) >= 0) {
      // "%2C" gives 2 * 16 + 12 = 44, a comma. The two digits are then skipped, and the loop's own
      // step passes the "%". An escape cut short by the end of the text, such as "50%" or "%4", is
      // copied as it stands.
      out += static_cast<char>(hexValue(value[i + 1]) * 16 + hexValue(value[i + 2]));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

// Splits "a=1&b=2" into its items; a later key replaces an earlier one.
template <typename ItemFn>
void forEachItem(std::string_view text, ItemFn&& item) {
  // The callback runs at least once, with an empty item for an empty text, and also for the gaps
  // in "a=1&&b=2" or after a trailing "&"; callers have to skip those themselves.
  while (true) {
    const auto amp = text.find('&');
    item(text.substr(0, amp));
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
}

Parameters queryParameters(std::string_view query) {
  Parameters out;
  if (query.empty()) return out;
  forEachItem(query, [&](std::string_view item) {
    if (item.empty()) return;
    // The item is split before it is decoded, so an escaped "%3D" stays part of the key or value
    // instead of acting as the separator. A key without "=" is kept with an empty value.
    const auto equals = item.find('=');
    std::string key = decoded(item.substr(0, equals));
    std::string value = equals == std::string_view::npos ? std::string() : decoded(item.substr(equals + 1));
    out.insert_or_assign(std::move(key), std::move(value));
  });
  return out;
}

// Parameters written into the host and path of a mobile-edition link:
// items without an "=" past their first character are ignored, nothing is
// decoded.
Parameters hostPathParameters(std::string_view text) {
  Parameters out;
  forEachItem(text, [&](std::string_view item) {
    const auto equals = item.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    // Only the first "=" separates: "a=b=c" gives key "a" and value "b=c". With no decoding, a "+"
    // stays a plus sign here, whereas in a query it becomes a space.
    out.insert_or_assign(std::string(item.substr(0, equals)), std::string(item.substr(equals + 1)));
  });
  return out;
}

std::string_view trimmed(std::string_view text) { return base::trimmedText(text); }

// The value of the first key whose value is not blank, as written.
std::optional<std::string> firstValue(const Parameters& parameters, std::initializer_list<std::string_view> keys) {
  // A single text comes back, so the choice among aliases is made before the value is parsed: with
  // "az=abc&heading=90" the bad "az" is taken and "heading" is not tried.
  return common::linkParameter(parameters, keys);
}

std::optional<double> number(std::string_view text) { return common::parseFiniteNumber(text); }

std::optional<double> numberOf(const std::optional<std::string>& text) {
  return text ? number(*text) : std::nullopt;
}

// Returns at least one part, and one more for each comma; empty parts are kept, so positions stay
// meaningful in "1,,3".
std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parts;
}

// `count` numbers of a comma list; a missing or bad part is none.
std::vector<std::optional<double>> numberList(const std::optional<std::string>& text, std::size_t count) {
  // Callers index the result by fixed positions without checking its size, so it has to hold
  // `count` entries even when the text is missing.
  return text ? common::parseNumberList(trimmed(*text), count) : common::parseNumberList(std::nullopt, count);
}

// The limits themselves are allowed: 90 and 180 pass.
bool inRange(double latitude, double longitude) { return std::abs(latitude) <= 90 && std::abs(longitude) <= 180; }

struct LinkPoint {
  GeoPoint point;
  std::optional<double> height;
};

// Reads either "latitude,longitude[,height]" or a coordinate text for the resolver.
// "47.5,8.25,1.7" gives the point with height 1.7; a bad third part loses only the height, and
// parts after it are ignored.
std::optional<LinkPoint> point(const std::optional<std::string>& text, const AppLinkCoordinateResolver& resolver) {
  if (!text) return std::nullopt;
  const std::string_view value = trimmed(*text);
  // The comma alone decides the form: a text with one is read as numbers and is not offered to the
  // resolver when that fails.
  if (value.find(',') == std::string_view::npos) {
    if (!resolver) return std::nullopt;
    const std::optional<GeoPoint> resolved = resolver(value);
    if (!resolved) return std::nullopt;
    return LinkPoint{*resolved, std::nullopt};
  }
  const std::vector<std::string_view> parts = splitAtCommas(value);
  // The comma found above guarantees that parts[0] and parts[1] exist.
  const std::optional<double> latitude = number(parts[0]);
  const std::optional<double> longitude = number(parts[1]);
  if (!latitude || !longitude || !inRange(*latitude, *longitude)) return std::nullopt;
  return LinkPoint{{*latitude, *longitude}, parts.size() > 2 ? number(parts[2]) : std::nullopt};
}

// Zero counts as no value, as for a focal length or a sensor side.
std::optional<double> positive(const std::optional<double>& value) {
  return value && *value > 0 ? value : std::nullopt;
}

// Both ends are excluded: 0 and 180 degrees are no usable angle of view.
std::optional<double> angleOfView(const std::optional<std::string>& text) {
  const std::optional<double> value = numberOf(text);
  return value && *value > 0 && *value < 180 ? value : std::nullopt;
}

// Width and height stand or fall together: "36,24" is read, while "36" or "36,0" gives no sensor
// at all.
std::optional<AppLinkRequest::Sensor> sensor(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::vector<std::string_view> parts = splitAtCommas(trimmed(*text));
  if (parts.size() < 2) return std::nullopt;
  const std::optional<double> width = positive(number(parts[0]));
  const std::optional<double> height = positive(number(parts[1]));
  if (!width || !height) return std::nullopt;
  return AppLinkRequest::Sensor{*width, *height};
}

// An unknown word gives none, so it is not mistaken for landscape.
std::optional<bool> portrait(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::string value = lowered(trimmed(*text));
  if (value == "p" || value == "portrait") return true;
  if (value == "l" || value == "landscape") return false;
  return std::nullopt;
}

// Marker heights are written in millimetres; a leading "+" is noted.
std::optional<AppLinkRequest::CameraMarker> cameraMarker(const std::optional<std::string>& text) {
  // "+-5" or "++5" is no height: a second sign after the "+" is refused here.
  if (text) {
    const std::string_view value = trimmed(*text);
    // The rest is trimmed again after the "+", so "+ -5" is refused just like "+-5".
    if (value.starts_with('+') && (trimmed(value.substr(1)).starts_with('+') || trimmed(value.substr(1)).starts_with('-'))) {
      return std::nullopt;
    }
  }
  const auto marker = common::parseSignedMarkerValue(text);
  if (!marker) return std::nullopt;
  return AppLinkRequest::CameraMarker{marker->value, marker->absolute};
}

std::optional<double> normalized(const std::optional<double>& degrees) { return common::normalizedAngleOrNone(degrees); }

// The current dialect's azimuth: a true bearing unless its reference says
// magnetic, which then needs the declination.
std::optional<double> modernAzimuth(const Parameters& parameters) {
  const std::optional<double> azimuth =
      numberOf(firstValue(parameters, {"az", "heading", "bearing", "azimuth", "dir", "direction"}));
  if (!azimuth) return std::nullopt;
  // A missing reference counts as true, and so does any word other than the two magnetic ones.
  const std::string reference = lowered(trimmed(firstValue(parameters, {"azr", "azRef", "headingRef"}).value_or("true")));
  if (reference != "magnetic" && reference != "mag") return normalized(azimuth);
  const std::optional<double> declination = numberOf(firstValue(parameters, {"mv", "magvar", "declination"}));
  // Without the declination a magnetic bearing cannot be converted, so no azimuth is given rather
  // than one that is off.
  if (!declination) return std::nullopt;
  // Normalizing comes after the sum, because the sum can leave the circle: 350 + 15 = 365.
  return normalized(*azimuth + *declination);
}

std::optional<std::string> iosPage(const std::optional<std::string>& code) {
  if (!code) return std::nullopt;
  // The size is spelled out, so a new row needs the 19 raised with it. Two codes, "th" and "ts",
  // lead to the same view.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kPages{{
      {"rs", "astro.rise_set"},    {"tw", "astro.twilight"},    {"sh", "astro.golden_hour"},
      {"po", "astro.position"},    {"fi", "astro.finder"},      {"st", "astro.stars"},
      {"mw", "astro.milkyway"},    {"ms", "astro.milkyway_seek"}, {"me", "astro.meteors"},
      {"ds", "astro.dark_sky"},    {"ti", "time.timelapse"},    {"se", "time.sequence"},
      {"ec", "astro.eclipse"},     {"ex", "expo.exposure"},     {"ls", "astro.light_shadow"},
      {"rp", "weather.rainbow"},   {"cl", "weather.cloud_distance"}, {"th", "weather.tide"},
      {"ts", "weather.tide"},
  }};
  const std::string key = lowered(trimmed(*code));
  for (const auto& [page, view] : kPages) {
    if (page == key) return std::string(view);
  }
  return std::nullopt;
}

// Without a point both targets stay as they are. A point without a height sets the height to none,
// which lets the caller fall back to a separate height key.
void setPoint(const std::optional<LinkPoint>& read, std::optional<GeoPoint>& point,
              std::optional<double>& height) {
  if (!read) return;
  point = read->point;
  height = read->height;
}

AppLinkRequest readModern(const Parameters& parameters, const AppLinkCoordinateResolver& resolver) {
  AppLinkRequest request;
  setPoint(point(firstValue(parameters, {"ca", "cam", "camera"}), resolver), request.camera, request.cameraHeight);
  // The separate latitude and longitude parameters are a fallback, used when no camera point could
  // be read.
  if (!request.camera) {
    if (const auto place = common::parseLinkLatLng(parameters)) request.camera = GeoPoint{place->latitude, place->longitude};
  }
  // A height written inside the point text wins; the separate key only fills the gap. The scene
  // below follows the same rule.
  if (!request.cameraHeight) request.cameraHeight = numberOf(firstValue(parameters, {"ch", "cameraHeight"}));
  setPoint(point(firstValue(parameters, {"sc", "scene", "subject"}), resolver), request.scene, request.sceneHeight);
  if (!request.sceneHeight) request.sceneHeight = numberOf(firstValue(parameters, {"sh", "sceneHeight"}));
  if (const auto centre = point(firstValue(parameters, {"ce", "center", "centre", "ct"}), resolver)) {
    request.centre = centre->point;
  }
  request.groundElevation = numberOf(firstValue(parameters, {"ge", "groundElevation", "ground_elevation"}));
  request.cameraMarker = cameraMarker(firstValue(parameters, {"cm"}));
  // Zoom, bearing and tilt are passed on as read, without a range check or normalizing.
  request.zoom = numberOf(firstValue(parameters, {"zm", "zoom", "z"}));
  request.bearing = numberOf(firstValue(parameters, {"br", "mapBearing"}));
  request.tilt = numberOf(firstValue(parameters, {"ti", "tilt", "mapTilt"}));
  request.azimuth = modernAzimuth(parameters);
  request.elevationAngle = numberOf(firstValue(parameters, {"el", "elevationAngle", "pitch"}));
  request.angleOfView = angleOfView(firstValue(parameters, {"av", "aov", "angleOfView", "fov"}));
  request.timeZone = firstValue(parameters, {"tz", "timezone"});
  // Time and time zone stay text; they are not interpreted here.
  request.time = firstValue(parameters, {"tm", "t", "time", "datetime"});
  return request;
}

// The same key can mean different things in each dialect, so the readers cannot share one key
// table: "ca" is the camera point in the current dialect, the angle of view here and a list of
// lens values in the iOS reader; "ce" is the map centre there and the elevation angle here.
AppLinkRequest readProAndroid(const Parameters& parameters, const AppLinkCoordinateResolver& resolver) {
  AppLinkRequest request;
  setPoint(point(firstValue(parameters, {"pc"}), resolver), request.camera, request.cameraHeight);
  if (!request.cameraHeight) request.cameraHeight = numberOf(firstValue(parameters, {"ch", "cameraHeight"}));
  setPoint(point(firstValue(parameters, {"ps"}), resolver), request.scene, request.sceneHeight);
  if (!request.sceneHeight) request.sceneHeight = numberOf(firstValue(parameters, {"cs"}));
  if (const auto centre = point(firstValue(parameters, {"ml"}), resolver)) request.centre = centre->point;
  request.cameraMarker = cameraMarker(firstValue(parameters, {"cm"}));
  request.zoom = numberOf(firstValue(parameters, {"mz"}));
  request.bearing = numberOf(firstValue(parameters, {"mb"}));
  request.tilt = numberOf(firstValue(parameters, {"mt"}));
  request.azimuth = normalized(numberOf(firstValue(parameters, {"cb"})));
  request.elevationAngle = numberOf(firstValue(parameters, {"ce"}));
  request.angleOfView = angleOfView(firstValue(parameters, {"ca"}));
  request.time = firstValue(parameters, {"pt"});
  return request;
}

// Heights come only from the third part of a point text; this dialect has no separate height keys.
AppLinkRequest readProIos(const Parameters& parameters, const AppLinkCoordinateResolver& resolver) {
  AppLinkRequest request;
  setPoint(point(firstValue(parameters, {"cl"}), resolver), request.camera, request.cameraHeight);
  setPoint(point(firstValue(parameters, {"sl"}), resolver), request.scene, request.sceneHeight);
  if (const auto centre = point(firstValue(parameters, {"ml"}), resolver)) request.centre = centre->point;
  const std::vector<std::optional<double>> map = numberList(firstValue(parameters, {"mp"}), 3);
  request.zoom = map[0];
  request.bearing = map[1];
  request.tilt = map[2];
  // The first four of the six positions are used: "24,120,5,8" gives focal length 24, azimuth 120,
  // elevation angle 5 and aperture 8. A bad entry leaves the others in place.
  const std::vector<std::optional<double>> camera = numberList(firstValue(parameters, {"ca"}), 6);
  request.focalLength = positive(camera[0]);
  request.azimuth = normalized(camera[1]);
  request.elevationAngle = camera[2];
  request.aperture = camera[3];
  request.time = firstValue(parameters, {"tm"});
  request.name = firstValue(parameters, {"nm", "name", "title"});
  // Page codes are translated to view names here, while the other dialects hand over their view
  // text as written.
  request.view = iosPage(firstValue(parameters, {"pg"}));
  return request;
}

// The lens, focus, name and page keys that the current dialect and the
// Android edition share.
void readSharedKeys(const Parameters& parameters, AppLinkRequest& request) {
  // These lines assign even when the key is absent, so they suit readers that leave the fields
  // empty. Run after readProIos, they would wipe the focal length, aperture and view it had read.
  request.focalLength = positive(numberOf(firstValue(parameters, {"fl", "focal", "focalMm"})));
  request.sensor = sensor(firstValue(parameters, {"sd", "sensor"}));
  request.portrait = portrait(firstValue(parameters, {"or", "orient"}));
  request.aperture = numberOf(firstValue(parameters, {"ap", "aperture"}));
  request.focusDistance = firstValue(parameters, {"fd", "focusDistance"});
  request.name = firstValue(parameters, {"nm", "name", "title"});
  request.view = firstValue(parameters, {"vw", "view"});
}

AppLinkRequest readCurrent(const Parameters& parameters, const AppLinkCoordinateResolver& resolver) {
  AppLinkRequest request = readModern(parameters, resolver);
  readSharedKeys(parameters, request);
  return request;
}

// The keys are asked before the scheme, so a link with "cl" is read as iOS under any of the app's
// schemes. Presence is enough; the value may be blank. Without such a key, only "orvanepro" still
// means iOS.
AppLinkDialect mobileDialect(const Parameters& parameters, std::string_view scheme) {
  for (const std::string_view key : {"cl", "sl", "mp", "tl", "pg"}) {
    if (parameters.contains(key)) return AppLinkDialect::proIos;
  }
  return scheme == "orvanepro" ? AppLinkDialect::proIos : AppLinkDialect::proAndroid;
}

// Expects a lower-cased scheme, as splitLink delivers it.
bool isAppScheme(std::string_view scheme) {
  return scheme == "orvane" || scheme == "orvaneearth" || scheme == "orvanepro" || scheme == "orvanelive";
}

}  // namespace

// The order of the checks sets the meaning: web links first, then foreign schemes are refused,
// then the "open" host selects the current dialect, and what remains is a mobile-edition link.
std::variant<AppLinkRequest, AppLinkRejection> readAppLink(std::string_view uri,
                                                           const AppLinkCoordinateResolver& resolver,
                                                           const AppLinkWebHosts& webHosts) {
  const std::optional<LinkParts> parts = splitLink(trimmed(uri));
  if (!parts) return AppLinkRejection{"not a link"};
  // Only https is taken as a web link; plain http falls through and is refused as a foreign
  // scheme.
  if (parts->scheme == "https") {
    // Host names ignore letter case, so both sides are lowered. The whole authority is compared,
    // so a host with a port matches only if the setting has it too.
    const std::string host = lowered(parts->host);
    if (host != lowered(webHosts.bare) && host != lowered(webHosts.www)) {
      return AppLinkRejection{"a web link to another site"};
    }
    // The path is compared as written: letter case counts and escapes are not decoded.
    if (parts->path != "/o" && parts->path != "/o/") return AppLinkRejection{"a web link to another page"};
    return readCurrent(queryParameters(parts->query), resolver);
  }
  if (!isAppScheme(parts->scheme)) return AppLinkRejection{"the scheme \"" + parts->scheme + "\" is not the app's"};
  // An "open" link without parameters gives an empty request, unlike a mobile-edition link, which
  // is refused below.
  if (lowered(parts->host) == "open") return readCurrent(queryParameters(parts->query), resolver);
  Parameters parameters;
  const bool written = parts->host.find('=') != std::string_view::npos ||
                       parts->path.find('=') != std::string_view::npos;
  if (parts->query.empty() && written) {
    // splitLink cut the text at the first slash, which may lie inside a value; joining the two
    // parts restores it, so "pt=a/b" keeps its full value.
    parameters = hostPathParameters(std::string(parts->host) + std::string(parts->path));
  } else {
    parameters = queryParameters(parts->query);
  }
  if (parameters.empty()) return AppLinkRejection{"an app link without parameters"};
  if (mobileDialect(parameters, parts->scheme) == AppLinkDialect::proIos) return readProIos(parameters, resolver);
  AppLinkRequest request = readProAndroid(parameters, resolver);
  readSharedKeys(parameters, request);
  return request;
}

// Same reading as readAppLink, for callers that do not need the reason for a refusal.
std::optional<AppLinkRequest> parseAppLink(std::string_view uri, const AppLinkCoordinateResolver& resolver,
                                           const AppLinkWebHosts& webHosts) {
  auto read = readAppLink(uri, resolver, webHosts);
  if (auto* request = std::get_if<AppLinkRequest>(&read)) return std::move(*request);
  return std::nullopt;
}

}  // namespace orvane::planning
