// Allowed: a view includes its own area's models.
#include "weather/forecast.h"
