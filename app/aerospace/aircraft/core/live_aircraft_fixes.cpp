/*
 * Decides which live fixes are good enough to predict from and improves those that are not.
 * isTrackable is the common yardstick: mergeSupplementFixes uses it to choose between a receiver's
 * fix and a supplementary one, and needsSupplement tightens it. deriveVelocities fills in missing
 * speed and track by comparing a fix with the last one stored for its address, so it needs the
 * same AircraftMotionMemory on successive calls, which AircraftMotionRegistry keeps per source.
 * Aircraft addresses are matched in lower case.
 */
#include "aerospace/aircraft/core/live_aircraft_fixes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

constexpr double kEarthDiameterM = 12'742'000.0;
constexpr double kMetresPerSecondPerKnot = 0.514444;
constexpr double kForgetAfterSec = 120;
constexpr double kMaxFixAgeSec = 15;

std::string lowerCased(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool isFileUnsafe(unsigned char c) {
  return c < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '/' || c == '\\' || c == '|' || c == '?' ||
         c == '*';
}

bool isBlank(unsigned char c) { return std::isspace(c) != 0; }

// Every run of characters matching `matches` becomes one `replacement`.
template <class Predicate>
std::string collapseRuns(const std::string& text, Predicate matches, char replacement) {
  std::string out;
  bool inRun = false;
  for (const char c : text) {
    if (matches(static_cast<unsigned char>(c))) {
      if (!inRun) out.push_back(replacement);
      inRun = true;
    } else {
      out.push_back(c);
      inRun = false;
    }
  }
  return out;
}

bool isWeak(const LiveAircraft& aircraft) {
  return !isTrackable(aircraft) || aircraft.posAgeSec > 5 || !aircraft.geometricAltitude;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

LiveAircraft deriveVelocity(AircraftMotionMemory& memory, const LiveAircraft& aircraft, double now) {
  const std::string key = lowerCased(aircraft.icao);
  const double age = aircraft.posAgeSec;
  // Steps are measured between position times, not receive times: a fix received at 100 s with age
  // 2 belongs to 98 s, which is 5 s after one from 93 s. Covering 1000 m in that time gives 200
  // m/s, about 389 knots.
  const double positionTime = now - age;
  const auto prev = memory.fixes.find(key);
  const bool usableAge = !std::isnan(age) && age <= kMaxFixAgeSec;

  LiveAircraft result = aircraft;
  if (!hasVelocity(aircraft) && prev != memory.fixes.end() && usableAge) {
    const double dt = positionTime - prev->second.positionTime;
    // The lower limit keeps a repeated position, with dt near 0, out of the division by dt.
    if (dt >= 0.5 && dt <= kMaxFixAgeSec) {
      const double lat1 = radians(prev->second.aircraft.latitude);
      const double lat2 = radians(aircraft.latitude);
      const double dLat = lat2 - lat1;
      const double dLng = radians(aircraft.longitude - prev->second.aircraft.longitude);
      // Rounding could push the sum just past 1, and sqrt(1 - h) would then be NaN.
      const double h = std::clamp(std::pow(std::sin(dLat / 2), 2) +
                                      std::cos(lat1) * std::cos(lat2) * std::pow(std::sin(dLng / 2), 2),
                                  0.0, 1.0);
      const double distance = kEarthDiameterM * std::atan2(std::sqrt(h), std::sqrt(1 - h));
      double bearing = std::atan2(std::sin(dLng) * std::cos(lat2),
                                  std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLng)) *
                       180.0 / std::numbers::pi;
      bearing = std::fmod(bearing + 360.0, 360.0);
      // A step under 10 m or a speed above 900 knots leaves the fix without a velocity rather than
      // with an unreliable one.
      if (distance >= 10) {
        const double speed = distance / dt / kMetresPerSecondPerKnot;
        if (speed > 0 && speed <= 900) result = copyLiveAircraft(aircraft, {.gsKt = speed, .trackDeg = bearing});
      }
    }
  }
  // The received fix is remembered, never the derived copy, so a derived speed
  // never feeds the next derivation.
  const bool newer = prev == memory.fixes.end() || positionTime > prev->second.positionTime + 0.1;
  // A repeated position whose age grows with the clock keeps nearly the same position time, so the
  // 0.1 s margin stops it from replacing the stored fix.
  if (!key.empty() && usableAge && newer) memory.fixes[key] = {aircraft, positionTime};
  return result;
}

}  // namespace

double bestAltitudeFt(const LiveAircraft& aircraft) {
  for (const auto* altitude : {&aircraft.geometricAltitudeMsl, &aircraft.geometricAltitude,
                               &aircraft.barometricAltitudeQnh, &aircraft.barometricAltitude}) {
    if (*altitude) return **altitude;
  }
  return 0;
}

bool hasVelocity(const LiveAircraft& aircraft) { return aircraft.groundSpeed && aircraft.track; }

std::string aircraftCaptureFileStem(const LiveAircraft& aircraft, SkyTargetKind target) {
  std::string name;
  for (const std::optional<std::string>& candidate :
       {aircraft.flightNumber, std::optional<std::string>(aircraft.callsign),
        std::optional<std::string>(aircraft.registration), aircraft.typeDescription,
        std::optional<std::string>(aircraft.typeCode)}) {
    if (candidate && !base::trimmedText(*candidate).empty()) {
      name = std::string(base::trimmedText(*candidate));
      break;
    }
  }
  if (name.empty()) name = aircraft.icao;
  // The last pass joins underscores that the first two leave side by side: "BAW: 12 A" becomes
  // "BAW_ 12 A", then "BAW__12_A", then "BAW_12_A".
  name = collapseRuns(name, isFileUnsafe, '_');
  name = collapseRuns(name, isBlank, '_');
  name = collapseRuns(name, [](unsigned char c) { return c == '_'; }, '_');
  const auto isEdge = [](char c) { return c == '.' || c == '_' || c == ' '; };
  const auto first = std::ranges::find_if_not(name, isEdge);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), isEdge).base();
  // For a name made only of edge characters, such as "...", first is the end and last the
  // beginning, so the result is empty and the address is used instead.
  name = first < last ? std::string(first, last) : std::string();
  if (name.empty()) name = aircraft.icao;
  const char* label = target == SkyTargetKind::sun ? "Sun" : target == SkyTargetKind::moon ? "Moon" : "Transit";
  return name + " (" + label + ")";
}

bool isTrackable(const LiveAircraft& aircraft) {
  if (aircraft.icao.empty()) return false;
  if (!std::isfinite(aircraft.posAgeSec) || aircraft.posAgeSec > kMaxFixAgeSec) return false;
  if (!hasVelocity(aircraft)) return false;
  if (!std::isfinite(*aircraft.groundSpeed) || *aircraft.groundSpeed <= 0) return false;
  if (!std::isfinite(*aircraft.track)) return false;
  // bestAltitudeFt gives 0 when there is no altitude, so a finite result does not prove there is
  // one; a measured altitude must be present as well.
  return std::isfinite(bestAltitudeFt(aircraft)) && (aircraft.geometricAltitude || aircraft.barometricAltitude);
}

bool needsSupplement(const LiveAircraft& aircraft) {
  return !(isTrackable(aircraft) && aircraft.posAgeSec <= 5 && aircraft.geometricAltitude);
}

std::vector<LiveAircraft> mergeSupplementFixes(const std::vector<LiveAircraft>& primary,
                                               const std::vector<LiveAircraft>& supplement) {
  // Holds pointers into the supplement, which outlives the map. For a repeated address the last
  // trackable fix in the list wins.
  std::map<std::string, const LiveAircraft*> byAddress;
  for (const LiveAircraft& fix : supplement) {
    if (isTrackable(fix)) byAddress[lowerCased(fix.icao)] = &fix;
  }
  std::vector<LiveAircraft> merged;
  for (const LiveAircraft& fix : primary) {
    const auto found = byAddress.find(lowerCased(fix.icao));
    if (found != byAddress.end() && isWeak(fix)) {
      const LiveAircraft& other = *found->second;
      // An untrackable fix takes any trackable replacement. Otherwise the other must be fresher,
      // or bring the missing geometric altitude while at most 5 s old: a fix of age 3 without that
      // altitude yields to one of age 4 that has it.
      const bool better = !isTrackable(fix) || other.posAgeSec < fix.posAgeSec ||
                          (!fix.geometricAltitude && other.geometricAltitude && other.posAgeSec <= 5);
      if (better) {
        merged.push_back(other);
        continue;
      }
    }
    if (isTrackable(fix)) merged.push_back(fix);
  }
  return merged;
}

LiveAircraft copyLiveAircraft(const LiveAircraft& aircraft, const LiveAircraftChanges& changes) {
  LiveAircraft copy = aircraft;
  if (changes.gsKt) copy.groundSpeed = changes.gsKt;
  if (changes.trackDeg) copy.track = changes.trackDeg;
  if (changes.altGeomMslFt) copy.geometricAltitudeMsl = changes.altGeomMslFt;
  if (changes.altBaroQnhFt) copy.barometricAltitudeQnh = changes.altBaroQnhFt;
  if (changes.posAgeSec) copy.posAgeSec = *changes.posAgeSec;
  if (changes.dataAgeSec) copy.dataAgeSec = changes.dataAgeSec;
  return copy;
}

AircraftMotionMemory& AircraftMotionRegistry::motionMemoryForSource(const std::string& address) {
  const auto found = std::ranges::find_if(memories_, [&](const auto& entry) { return entry.first == address; });
  if (found != memories_.end()) return found->second;
  // Room is made before the append, so the count never passes the limit. A deque keeps references
  // to the remaining memories valid through both steps, which a vector would not. A lookup does
  // not renew an entry's place.
  if (memories_.size() >= kMaxMemories) memories_.pop_front();
  return memories_.emplace_back(address, AircraftMotionMemory{}).second;
}

bool AircraftMotionRegistry::holds(const std::string& address) const {
  return std::ranges::any_of(memories_, [&](const auto& entry) { return entry.first == address; });
}

std::vector<LiveAircraft> deriveVelocities(AircraftMotionMemory& memory, const std::vector<LiveAircraft>& aircraft,
                                           const base::DateTime& receiveTime) {
  const double now = static_cast<double>(receiveTime.millisecondsSinceEpoch()) / 1000.0;
  // A position at most 15 s old lies over 105 s after any fix erased here, beyond the 15 s a
  // derivation allows, so forgetting changes no speed and only keeps the map small.
  std::erase_if(memory.fixes, [&](const auto& entry) { return entry.second.positionTime < now - kForgetAfterSec; });
  std::vector<LiveAircraft> derived;
  derived.reserve(aircraft.size());
  for (const LiveAircraft& fix : aircraft) derived.push_back(deriveVelocity(memory, fix, now));
  return derived;
}

}  // namespace orvane::aerospace
