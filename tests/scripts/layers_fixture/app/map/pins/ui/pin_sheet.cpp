// Allowed: a view includes its own area's models.
#include "map/surface/map_camera.h"
// Broken: a view includes another area's view.
#include "weather/ui/forecast_page.h"
