/*
 * Keeps one builder and one clean-up per tool in process-wide maps. A first lookup inserts an
 * empty function, so callers can assign through the returned reference or test it.
 */
#include "planning/ephemeris/ephemeris_tool_views.h"

#include <map>

namespace orvane::planning {

EphemerisToolViewBuilder& ephemerisToolView(EmbedKind tool) {
  static std::map<EmbedKind, EphemerisToolViewBuilder> builders;
  return builders[tool];
}

EphemerisToolCleanUp& ephemerisToolCleanUp(EmbedKind tool) {
  static std::map<EmbedKind, EphemerisToolCleanUp> cleanUps;
  return cleanUps[tool];
}

void cleanUpEphemerisTool(EmbedKind tool) {
  if (const EphemerisToolCleanUp& cleanUp = ephemerisToolCleanUp(tool)) cleanUp();
}

}  // namespace orvane::planning
