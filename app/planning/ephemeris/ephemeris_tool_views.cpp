#include "planning/ephemeris/ephemeris_tool_views.h"

#include <map>

namespace orvane::planning {

EphemerisToolViewBuilder& ephemerisToolView(EmbedKind tool) {
  static std::map<EmbedKind, EphemerisToolViewBuilder> builders;
  return builders[tool];
}

}  // namespace orvane::planning
