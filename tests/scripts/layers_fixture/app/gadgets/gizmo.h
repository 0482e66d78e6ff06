// Broken: an area the level table does not name.
#include "base/angle.h"
