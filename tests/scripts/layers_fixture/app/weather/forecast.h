// Broken: a feature model edge that is not a needs edge.
#include "planning/plan.h"
