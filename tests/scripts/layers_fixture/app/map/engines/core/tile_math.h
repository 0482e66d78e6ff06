// Allowed: a core/ folder is pure wherever it sits.
#include "common/geo/geodesy.h"
// Broken: pure code reaching into the platform.
#include "platform/core/log.h"
