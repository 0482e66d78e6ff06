// Allowed: a feature includes shared code.
#include "common/format/number_text.h"
