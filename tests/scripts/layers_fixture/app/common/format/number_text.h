// Allowed: shared includes pure.
#include "common/geo/geodesy.h"
// Broken: a shared topic reaching up into the map.
#include "map/surface/map_camera.h"
