/*
 * Turns a planning state into the text of an open link, and computes the lens angle and the
 * visible map box from plain numbers. openLinkText collects key and value pairs, with numbers and
 * points going through the two format functions, then joins them and escapes the values. Results
 * depend on the arguments alone, so the caller has to gather the state first.
 */
#include "home/plan_qr/core/plan_open_link.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <regex>
#include <utility>
#include <vector>

namespace orvane::home {
namespace {

// Explicit ranges keep the answer independent of the locale, and bytes of 0x80 and above, as in
// UTF-8 sequences, are refused and so get escaped.
bool keptInComponent(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string pointText(const OpenLinkState::Point& point, std::optional<double> third = std::nullopt) {
  return formatLinkPoint(point.latitude, point.longitude, third);
}

}  // namespace

std::string formatLinkNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text(buffer);
  // The trailing zeros go, and the point with them when nothing follows it.
  static const std::regex kTrailing("\\.?0+$");
  // The match has to reach the end of the text, so zeros before the point survive: 100.000000
  // becomes 100, 12.500000 becomes 12.5 and 10.050000 becomes 10.05.
  if (text.find('.') != std::string::npos) text = std::regex_replace(text, kTrailing, "");
  return text;
}

std::string formatLinkPoint(double latitude, double longitude, std::optional<double> third) {
  std::string text = formatLinkNumber(latitude) + "," + formatLinkNumber(longitude);
  if (third && std::isfinite(*third)) text += "," + formatLinkNumber(*third);
  return text;
}

std::string encodeLinkValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // A plain char may be negative, which would make the shift below index outside kHex. As
    // unsigned, the byte 0xC3 gives 12 and 3, hence %C3.
    const auto c = static_cast<unsigned char>(ch);
    if (keptInComponent(c)) {
      out += ch;
    } else if (c == ',') {
      out += ',';  // encoded as %2C and turned back, so the points stay readable
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::optional<std::string> ephemerisTabName(int index) {
  // Clamping sends an index past the end to the last tab: 7 gives "weather", while -2 becomes 0
  // and gives none.
  switch (std::clamp(index, 0, 4)) {
    case 1: return "time";
    case 2: return "align";
    case 3: return "sky";
    case 4: return "weather";
    default: return std::nullopt;
  }
}

double linkHorizontalAngleOfView(double focalMm, double sensorWidthMm, double sensorHeightMm, bool portrait) {
  const double side = portrait ? sensorHeightMm : sensorWidthMm;
  // A 35 mm lens on a 36 x 24 mm sensor gives about 54.4 degrees in landscape and about 37.8 in
  // portrait.
  return 2 * std::atan(side / (2 * focalMm)) * 180 / std::numbers::pi;
}

LinkMapBox visibleMapBox(double latitude, double longitude, double zoom, double width, double height) {
  constexpr double kMaxLatitude = 85;
  const double world = 256 * std::pow(2.0, zoom);
  const double pi = std::numbers::pi;
  // At a pole the sine would be 1 or -1 and the logarithm below would be infinite, so the latitude
  // is limited first.
  const double clampedLatitude = std::clamp(latitude, -kMaxLatitude, kMaxLatitude);
  const double x = (longitude + 180) / 360 * world;
  const double sine = std::sin(clampedLatitude * pi / 180);
  const double y = (0.5 - std::log((1 + sine) / (1 - sine)) / (4 * pi)) * world;
  // Edges are clamped, not wrapped at the 180th meridian, so west never exceeds east. At zoom 0
  // the world is 256 pixels, and a view 128 wide centred on longitude 0 runs from -90 to 90.
  const auto longitudeAt = [&](double px) { return std::clamp(px / world * 360 - 180, -180.0, 180.0); };
  const auto latitudeAt = [&](double py) {
    const double n = pi - 2 * pi * py / world;
    return std::clamp(std::atan(std::sinh(n)) * 180 / pi, -kMaxLatitude, kMaxLatitude);
  };
  // Pixel y grows southwards, so the south edge is at y plus half the height.
  return {latitudeAt(y + height / 2), longitudeAt(x - width / 2), latitudeAt(y - height / 2), longitudeAt(x + width / 2)};
}

std::string openLinkText(const OpenLinkState& state) {
  std::vector<std::pair<std::string, std::string>> query{{"v", "2"}};
  if (state.cameraPin) query.emplace_back("ca", pointText(*state.cameraPin, state.cameraEyeHeight));
  if (state.scenePin) query.emplace_back("sc", pointText(*state.scenePin, state.sceneHeight));
  if (state.mapTarget) query.emplace_back("ce", pointText(*state.mapTarget));
  if (state.cameraGroundElevation && std::isfinite(*state.cameraGroundElevation)) {
    query.emplace_back("ge", formatLinkNumber(*state.cameraGroundElevation));
  }
  // The zoom is written only together with the map centre.
  if (state.mapTarget && state.mapZoom && std::isfinite(*state.mapZoom)) {
    query.emplace_back("zm", formatLinkNumber(*state.mapZoom));
  }
  // Tiny angles count as zero and are left out, and the finite test keeps "NaN" and "Infinity"
  // from being written; the tilt follows the same rule.
  if (std::isfinite(state.mapBearing) && std::abs(state.mapBearing) > 0.0005) {
    query.emplace_back("br", formatLinkNumber(state.mapBearing));
  }
  if (std::isfinite(state.mapTilt) && std::abs(state.mapTilt) > 0.0005) {
    query.emplace_back("ti", formatLinkNumber(state.mapTilt));
  }
  query.emplace_back("az", formatLinkNumber(state.cameraDirection));
  query.emplace_back("el", formatLinkNumber(state.viewfinderPitchRadians * 180 / std::numbers::pi));
  query.emplace_back("av", formatLinkNumber(state.horizontalAngleOfView));
  query.emplace_back("or", state.portrait ? "p" : "l");
  if (const std::optional<std::string> tab = ephemerisTabName(state.ephemerisTab)) query.emplace_back("vw", *tab);
  query.emplace_back("tm", std::to_string(state.nowMilliseconds));

  std::string text = "orvane://open?";
  for (std::size_t i = 0; i < query.size(); ++i) {
    if (i > 0) text += '&';
    // Keys are fixed plain letters and go in as they are; only values need escaping.
    text += query[i].first + "=" + encodeLinkValue(query[i].second);
  }
  return text;
}

}  // namespace orvane::home
