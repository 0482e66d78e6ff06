/*
 * Builds the details' services around the hooks the player itself uses.
 */
#include "planning/eclipse_catalogue/details/eclipse_details_services.h"

namespace orvane::planning {

EclipseDetailsServices appEclipseDetailsServices() { return {appEclipsePlayerServices(), {}}; }

}  // namespace orvane::planning
