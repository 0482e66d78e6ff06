#include "aerospace/aircraft/aircraft_source_changes.h"

#include "aerospace/aircraft/aircraft_user_sources.h"
#include "common/state/combined_listenable.h"

namespace orvane::aerospace {

platform::Listenable& aircraftSourceChanges() {
  // The two holders are made at their own first reads, source kind first.
  static common::CombinedListenable changes(selectedAircraftSourceKind(), selectedUserSourceId());
  return changes;
}

}  // namespace orvane::aerospace
