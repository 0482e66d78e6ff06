// Allowed: the map includes shared code and its own core/.
#include "common/format/number_text.h"
#include "map/engines/core/tile_math.h"
