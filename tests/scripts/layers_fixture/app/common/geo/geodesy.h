// Allowed: pure includes pure.
#include "base/angle.h"
