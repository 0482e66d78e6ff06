#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aerospace/aircraft/core/aircraft_source_kind.h"
#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::aerospace {

// What the automatic source choice did with a source; the order is the
// stored order of the request log.
enum class AirplaneAutoSourceAction { temporarilyRemoved, retrying, permanentlyRemoved, recovered };

// A failing source's time out of the rotation.
struct SourceBackoff {
  base::DateTime retryTime;
  int level = 1;          // consecutive failures, 1 ... 5
  bool retrying = false;  // offered again once its retry time passed

  bool operator==(const SourceBackoff&) const = default;
};

struct SourceRotationEvent {
  AircraftSourceKind source = AircraftSourceKind::adsbNetwork;
  AirplaneAutoSourceAction action = AirplaneAutoSourceAction::recovered;
  std::optional<base::DateTime> retryTime{};
  std::optional<std::string> text{};

  bool operator==(const SourceRotationEvent&) const = default;
};

// The backoff of each failing source of the automatic choice, on a clock (the
// real one unless a test gives another).
struct AircraftSourceRotation {
  std::function<base::DateTime()> clock = [] { return base::DateTime::now().toUtc(); };
  std::map<AircraftSourceKind, SourceBackoff> backoffs{};
};

// How long a source stays out after a failure, by its level before the
// failure: 1 min, 5 min, 30 min, 4 h, then 24 h.
base::Duration sourceBackoffDelay(int levelBefore);

// The sources to try now, in order: those whose retry time has come (each
// with one `retrying` event per backoff), then those never failed; sources
// still backed off are left out.
std::pair<std::vector<AircraftSourceKind>, std::vector<SourceRotationEvent>> rotationCandidates(
    AircraftSourceRotation& rotation, const std::vector<AircraftSourceKind>& sources);

// Forgets the source's backoff; a `recovered` event when it had one.
std::optional<SourceRotationEvent> markSourceRecovered(AircraftSourceRotation& rotation, AircraftSourceKind source);

// Backs the source off one level further; its `temporarilyRemoved` event.
SourceRotationEvent markSourceFailed(AircraftSourceRotation& rotation, AircraftSourceKind source,
                                     std::string text);

// Forgets the backoffs of every source not in `keep`.
void pruneSourceRotation(AircraftSourceRotation& rotation, const std::set<AircraftSourceKind>& keep);

// The label of a source kind in the request log and on the sources page.
std::string aircraftSourceLabel(AircraftSourceKind kind);

// Whether the kind is one of the retired sources that are never chosen again.
bool isRetiredSource(AircraftSourceKind kind);

}  // namespace orvane::aerospace
