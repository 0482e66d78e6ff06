/*
 * Keeps failing aircraft sources out of the automatic choice for growing periods and reports each
 * change as an event. rotationCandidates picks what to try now; the outcome is then meant to come
 * back through markSourceFailed or markSourceRecovered, which write or erase the source's entry in
 * the shared backoffs map. A source without an entry counts as healthy. Time is read from the
 * rotation's own clock, so a test can drive the whole cycle.
 */
#include "aerospace/aircraft/core/aircraft_source_rotation.h"

#include <algorithm>

namespace orvane::aerospace {

base::Duration sourceBackoffDelay(int levelBefore) {
  // Out-of-range levels are clamped first: a negative one waits 1 minute, and 4 or more waits 24
  // hours.
  switch (std::clamp(levelBefore, 0, 4)) {
    case 0: return base::Duration({.minutes = 1});
    case 1: return base::Duration({.minutes = 5});
    case 2: return base::Duration({.minutes = 30});
    case 3: return base::Duration({.hours = 4});
    default: return base::Duration({.hours = 24});
  }
}

std::pair<std::vector<AircraftSourceKind>, std::vector<SourceRotationEvent>> rotationCandidates(
    AircraftSourceRotation& rotation, const std::vector<AircraftSourceKind>& sources) {
  // The clock is read once, so the whole list is judged against the same instant.
  const base::DateTime now = rotation.clock();
  std::vector<AircraftSourceKind> due;
  std::vector<AircraftSourceKind> fresh;
  std::vector<SourceRotationEvent> events;
  for (AircraftSourceKind source : sources) {
    const auto found = rotation.backoffs.find(source);
    if (found == rotation.backoffs.end()) {
      fresh.push_back(source);
      continue;
    }
    SourceBackoff& backoff = found->second;
    if (backoff.retryTime.isAfter(now)) continue;
    due.push_back(source);
    // The flag stays set until the source fails again or recovers, so repeated calls in between
    // still offer the source but add no second event.
    if (!backoff.retrying) {
      backoff.retrying = true;
      events.push_back({source, AirplaneAutoSourceAction::retrying, std::nullopt, std::nullopt});
    }
  }
  // Due sources go ahead of healthy ones, each group in the caller's order. For adsbNetwork, fr24,
  // rtlSdr with fr24 due and rtlSdr still waiting, the result is fr24, adsbNetwork.
  due.insert(due.end(), fresh.begin(), fresh.end());
  return {std::move(due), std::move(events)};
}

std::optional<SourceRotationEvent> markSourceRecovered(AircraftSourceRotation& rotation, AircraftSourceKind source) {
  // Nothing erased means the source had no backoff, so an ordinary success yields no event.
  if (rotation.backoffs.erase(source) == 0) return std::nullopt;
  return SourceRotationEvent{source, AirplaneAutoSourceAction::recovered, std::nullopt, std::nullopt};
}

SourceRotationEvent markSourceFailed(AircraftSourceRotation& rotation, AircraftSourceKind source, std::string text) {
  const auto found = rotation.backoffs.find(source);
  const int level = found == rotation.backoffs.end() ? 0 : found->second.level;
  // The wait follows the level before this failure and runs from now. The first failure reads
  // level 0, waits 1 minute and stores 1; the second waits 5 minutes and stores 2. From the fifth
  // on the wait stays at 24 hours and the stored level at 5.
  const base::DateTime retryTime = rotation.clock().add(sourceBackoffDelay(std::min(level, 4)));
  // Writing a new entry also clears `retrying`, so the next time the source falls due it is
  // announced again.
  rotation.backoffs.insert_or_assign(source, SourceBackoff{retryTime, std::min(level + 1, 5), false});
  return {source, AirplaneAutoSourceAction::temporarilyRemoved, retryTime, std::move(text)};
}

void pruneSourceRotation(AircraftSourceRotation& rotation, const std::set<AircraftSourceKind>& keep) {
  std::erase_if(rotation.backoffs, [&](const auto& entry) { return !keep.contains(entry.first); });
}

std::string aircraftSourceLabel(AircraftSourceKind kind) {
  // There is no default case, which lets a compiler warn when a new kind lacks a label; the return
  // after the switch covers values outside the enumeration.
  switch (kind) {
    case AircraftSourceKind::fr24: return "FlightRadar24";
    case AircraftSourceKind::adsbNetwork: return "ADS-B";
    case AircraftSourceKind::adsbOne: return "adsb.one";
    case AircraftSourceKind::airplanesLive: return "airplanes.live";
    case AircraftSourceKind::adsbFi: return "adsb.fi";
    case AircraftSourceKind::adsbLol: return "adsb.lol";
    case AircraftSourceKind::theAirTraffic: return "TheAirTraffic";
    case AircraftSourceKind::adsbIq: return "ADSBiq";
    case AircraftSourceKind::rtlSdr: return "USB RTL-SDR Dongle";
    case AircraftSourceKind::custom: return "Custom";
    case AircraftSourceKind::receiver: return "Receiver";
    case AircraftSourceKind::tcpSbs: return "TCP SBS";
  }
  return "ADS-B";
}

bool isRetiredSource(AircraftSourceKind kind) {
  return kind == AircraftSourceKind::adsbOne || kind == AircraftSourceKind::adsbIq ||
         kind == AircraftSourceKind::theAirTraffic;
}

}  // namespace orvane::aerospace
