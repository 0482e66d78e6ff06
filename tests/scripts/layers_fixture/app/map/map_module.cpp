// Allowed: an area's module includes its own area's views, whose pages it registers.
#include "map/pins/ui/pin_sheet.h"
// Allowed: and, in map/, every subsystem, whatever its place in the map's order.
#include "map/surface/map_camera.h"
// Broken: and nothing else above its level.
#include "weather/ui/forecast_page.h"
