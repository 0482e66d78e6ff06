/*
 * Holds the one process-wide settings object, built on the first call.
 */
#include "planning/meteors/meteor_accumulation_settings.h"

namespace orvane::planning {

MeteorAccumulationSettings& meteorAccumulationSettings() {
  static MeteorAccumulationSettings settings;
  return settings;
}

}  // namespace orvane::planning
