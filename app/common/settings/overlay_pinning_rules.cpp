#include "common/settings/overlay_pinning_rules.h"

#include "common/settings/display_settings.h"

namespace orvane::common::inline settings {

namespace {

constexpr std::string_view kRealSizeSunMoon = "sunMoonRealSize";

constexpr std::array<std::string_view, 6> kComposition{"directionLabels", "grid",       "scales",
                                                       "aspectRatio",     "focalFrames", "compositionGrid"};
constexpr std::array<std::string_view, 20> kCelestial{
    "sunMoon",  "sunMoonRealSize", "sunMoonSweep",   "milkyWay", "milkyWayRealistic", "milkyWayHalpha", "zodiacalLight",
    "stars",    "poleGuide",       "constellations", "constellationArt", "starTrails", "rainbow",       "doubleRainbow",
    "circularRainbow", "moonbow",  "comet",          "meteor",   "planet",            "deepSky"};
constexpr std::array<std::string_view, 5> kConditions{"terrain", "lightPollution", "clouds", "aurora",
                                                      "atmospherePhenomena"};
constexpr std::array<std::string_view, 4> kManMade{"stations", "allSatellites", "airplanes", "rockets"};

}  // namespace

const std::array<OverlayGroup, 4>& overlayGroups() {
  static const std::array<OverlayGroup, 4> groups{{{"composition", kComposition},
                                                   {"celestial", kCelestial},
                                                   {"conditions", kConditions},
                                                   {"manMade", kManMade}}};
  return groups;
}

bool isPlainOverlay(std::string_view overlayId) {
  return overlayId.find("focalFrames") == std::string_view::npos &&
         overlayId.find("aspectRatio") == std::string_view::npos && overlayId != kRealSizeSunMoon;
}

bool overlayAllowedFor(std::string_view overlayId, const std::set<std::string>& available) {
  if (overlayId == "starTrails" || overlayId == "scales" || overlayId == "allSatellites") {
    return available.contains(std::string(overlayId));
  }
  return true;
}

bool pinnedOverlayListFilter(const DisplaySettings& settings, const std::string& overlayId,
                             const std::set<std::string>& hidden, const std::set<std::string>& available, bool arMode) {
  if (hidden.contains(overlayId) || !overlayAllowedFor(overlayId, available)) return false;
  if (!available.contains(overlayId) && !isPlainOverlay(overlayId) && !(overlayId == kRealSizeSunMoon && arMode)) {
    return false;
  }
  return settings.isOverlayPinned(overlayId, arMode);
}

}  // namespace orvane::common::settings
