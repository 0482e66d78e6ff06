/*
 * Works out which way a rocket leaves the pad and the inclination that goes with it.
 * resolveLaunchAzimuth takes the first source available, and when no heading is given it starts
 * from an inclination, from the server or guessed from the launch's texts and pad, and converts
 * that to an azimuth. The conversion has two solutions, north-east and south-east, and the pad's
 * region helps to choose. The confidence returned records where the answer came from.
 */
#include "aerospace/rockets/core/launch_heading.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace orvane::aerospace {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The second fmod brings negative input into [0, 360): -30 becomes 330.
double normalize(double degrees) { return std::fmod(std::fmod(degrees, 360) + 360, 360); }

struct Box {
  double latMin, latMax, lngMin, lngMax;
  bool contains(double lat, double lng) const { return lat > latMin && lat < latMax && lng > lngMin && lng < lngMax; }
};

// The pad regions; every bound is exclusive, "above 45" and "below -114" run
// to the poles and the antimeridian.
constexpr Box kR1{45, 1000, 30, 180};
constexpr Box kR2{30, 43, -1000, -114};
constexpr Box kR3{37.5, 40, 110.5, 113};
constexpr Box kR4{40, 42, 99.5, 101.5};
constexpr Box kR5{30, 38, 119, 125};
constexpr Box kR6{24, 32, -83, -75};

// Covers four of the boxes; kR1 and kR6 are handled separately by the azimuth choice. A pad
// without a position is in none.
bool inPolarRegions(const RocketLaunch& launch) {
  if (!launch.padLatitude || !launch.padLongitude) return false;
  const double lat = *launch.padLatitude, lng = *launch.padLongitude;
  return kR2.contains(lat, lng) || kR3.contains(lat, lng) || kR4.contains(lat, lng) || kR5.contains(lat, lng);
}

// The text must already be lower case, since the words are and the search is exact.
bool containsAny(const std::string& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return text.find(word) != std::string::npos; });
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

double inclinationFromAzimuth(double azimuth, double latitude) {
  return std::acos(std::clamp(std::sin(azimuth * kDeg) * std::cos(latitude * kDeg), -1.0, 1.0)) / kDeg;
}

// Angular distance from due east, 0..180.
double fromEast(double azimuth) {
  // Azimuth 350 differs from 90 by 260, more than half a turn, so the shorter way round gives 100.
  const double d = std::fmod(std::fabs(azimuth - 90), 360);
  return d > 180 ? 360 - d : d;
}

}  // namespace

double azimuthFromInclination(const RocketLaunch& launch, double inclination, double latitude) {
  // An inclination below the pad's latitude cannot be reached directly; its ratio exceeds 1 and
  // the clamp turns it into due east.
  const double r = std::clamp(std::cos(inclination * kDeg) / std::cos(latitude * kDeg), -1.0, 1.0);
  const double f = std::asin(r) / kDeg;
  // For inclination 51.6 at latitude 28.5 the ratio is about 0.707, giving 45 here and 135 for the
  // southern branch. Above 90 degrees of inclination f is negative, and both branches lean west.
  const double ne = normalize(f);
  const double se = normalize(180 - f);
  if (launch.padLatitude && launch.padLongitude) {
    const double lat = *launch.padLatitude, lng = *launch.padLongitude;
    if (kR1.contains(lat, lng)) return ne;
    if (inPolarRegions(launch)) return se;
    if (kR6.contains(lat, lng)) return inclination < 90 ? ne : se;
  }
  return fromEast(se) > fromEast(ne) + 1 ? ne : se;
}

// The first match wins, so the order of the tests matters: a name holding both "shenzhou" and
// "crew" gets 41.5, not 51.6.
InclinationGuess guessInclination(const RocketLaunch& launch) {
  const std::string name = lower(launch.name);
  const std::string orbit = lower(launch.orbitName.value_or(""));
  if (containsAny(name, {"shenzhou", "tianzhou", "tiangong", "wentian", "mengtian"}))
    return {41.5, TrajConfidence::mission};
  if (containsAny(name, {"iss", "crew", "cargo", "crs", "cygnus", "dragon", "progress", "soyuz ms"}))
    return {51.6, TrajConfidence::mission};
  if (containsAny(orbit, {"sun-sync", "sso"}) || containsAny(name, {"sun-sync"})) return {97.5, TrajConfidence::mission};
  if (containsAny(orbit, {"polar"})) return {90.0, TrajConfidence::mission};
  if (containsAny(name, {"starlink"})) return {inPolarRegions(launch) ? 70.0 : 53.0, TrajConfidence::mission};
  // Orbits marked geo or gto skip the sun-synchronous default even from these pads and take the
  // latitude below.
  if (!containsAny(orbit, {"geo", "gto"}) && inPolarRegions(launch)) return {97.5, TrajConfidence::category};
  // An inclination equal to the latitude makes azimuthFromInclination return due east. The sign is
  // dropped, so southern pads work alike, and a missing latitude counts as 0.
  return {std::clamp(std::fabs(launch.padLatitude.value_or(0)), 0.0, 89.0), TrajConfidence::category};
}

LaunchHeading resolveLaunchAzimuth(const RocketLaunch& launch, const RocketLaunchParams* params,
                                   std::optional<double> manualAzimuth) {
  const double latitude = launch.padLatitude.value_or(0);
  if (manualAzimuth) {
    // The user's value is passed on as given, without wrapping it into [0, 360).
    return {*manualAzimuth, TrajConfidence::manual, inclinationFromAzimuth(*manualAzimuth, latitude)};
  }
  if (params != nullptr && params->az) {
    // A server inclination is kept beside the server heading even if the two do not agree
    // geometrically; it is derived only when absent.
    return {*params->az, TrajConfidence::server,
            params->inc ? *params->inc : inclinationFromAzimuth(*params->az, latitude)};
  }
  InclinationGuess guess = params != nullptr && params->inc ? InclinationGuess{*params->inc, TrajConfidence::server}
                                                            : guessInclination(launch);
  const double azimuth = azimuthFromInclination(launch, guess.inclination, latitude);
  // One server parameter of this list is enough to label the result as server, even when the
  // inclination, and so the heading, was guessed.
  const bool steered = params != nullptr &&
                       (params->az || params->inc || params->insertionKm || params->ascentMidS ||
                        params->ascentWidthS || params->climbKm || params->flightS || params->flightSequence ||
                        params->trajectoryModel || params->nativeAscent || params->flightSequencePresent);
  return {azimuth, steered ? TrajConfidence::server : guess.confidence, guess.inclination};
}

}  // namespace orvane::aerospace
