/*
 * Joins the shower selection behind the port with the year and panel state kept here. Readers go
 * from the port to a code and from the code to a record of the built-in table, ending in none when
 * a step has nothing to give.
 */
#include "planning/meteors/meteor_sky_selection.h"

#include "planning/ephemeris/ephemeris_slots.h"

namespace orvane::planning {

MeteorSkySelection& meteorSkySelection() {
  static MeteorSkySelection selection;
  return selection;
}

bool meteorSkyWorkspacePresent() { return EphemerisSlots::instance().viewHooks.meteors; }

std::optional<std::string> selectedMeteorShowerCode() {
  if (!meteorsSkyShowerPort.filled()) return std::nullopt;
  const MeteorsSkyShowerPort& port = meteorsSkyShowerPort.get();
  // A filled port may still hold an empty function, and calling one would throw
  // std::bad_function_call.
  return port.selectedShower ? port.selectedShower() : std::nullopt;
}

const MeteorShowerRecord* selectedMeteorShower() {
  const std::optional<std::string> code = selectedMeteorShowerCode();
  if (!code) return nullptr;
  // A code the table lacks gives the same null answer as no selection.
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == *code) return &shower;
  }
  return nullptr;
}

void clearMeteorSkySelection() {
  if (meteorsSkyShowerPort.filled() && meteorsSkyShowerPort.get().selectShower) {
    meteorsSkyShowerPort.get().selectShower(std::nullopt);
  }
  // Year and panel are reset even when no port is filled.
  meteorSkySelection().selectedYear.setValue(std::nullopt);
  meteorSkySelection().panelOpen.setValue(false);
}

}  // namespace orvane::planning
