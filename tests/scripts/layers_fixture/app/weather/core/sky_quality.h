// Allowed: a feature's core/ includes pure code.
#include "base/angle.h"
