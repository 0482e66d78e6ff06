// Allowed: the root includes everything, views too.
#include "weather/ui/forecast_page.h"
