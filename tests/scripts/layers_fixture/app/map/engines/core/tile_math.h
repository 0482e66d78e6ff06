// Allowed: a core/ includes pure code.
#include "common/geo/geodesy.h"
// Broken: pure code reaching into the platform.
#include "platform/core/log.h"
// Broken: a core/ of a feature counts at the feature's level, above the map's.
#include "weather/core/sky_quality.h"
