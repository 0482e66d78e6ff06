#include "number_text.h"
// Broken, but on the allow-list.
#include "planning/plan.h"
