/*
 * Keeps one settings object, built with its defaults on first use.
 */
#include "planning/comets_meteors/comet_service_settings.h"

namespace orvane::planning {

CometServiceSettings& cometServiceSettings() {
  static CometServiceSettings settings;
  return settings;
}

}  // namespace orvane::planning
