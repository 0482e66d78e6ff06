// Allowed: an area's module includes its own area's views, whose pages it registers.
#include "map/pins/ui/pin_sheet.h"
// Broken: and nothing else above its level.
#include "weather/ui/forecast_page.h"
