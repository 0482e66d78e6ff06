// Allowed: the host's own headers are named from the repository root.
#include "host/main_window.h"
// Broken: the host reaches past the root.
#include "map/surface/map_camera.h"
